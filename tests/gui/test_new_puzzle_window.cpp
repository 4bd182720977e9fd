// SPDX-License-Identifier: MIT
// New puzzles on the main window: a grade of "新しい問題" opens a proved board with its target
// and code, "次の問題" hands over the one made ahead, a long wait shows a small window whose
// cancel leaves the board as it was, and the day's board is made on the worker too.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <condition_variable>
#include <mutex>

#include "app/CodesWiring.h"
#include "app/DailyWiring.h"
#include "app/MainMenu.h"
#include "app/MissionTarget.h"
#include "app/NewPuzzleWiring.h"
#include "engine/BoardCode.h"
#include "form1_fixture.h"

using namespace tessaron;
using tessaron::testing::Form1Fixture;

namespace {

// Seeds 1, 2, ... handed to the worker only while the gate is open, so that a test decides when
// a board can be made.
struct SeedGate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = true;
    uint64_t next = 0;

    uint64_t seed() {
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
        return ++next;
    }
    void set(bool on) {
        std::lock_guard lock(mutex);
        open = on;
        opened.notify_all();
    }
};

struct NewPuzzleFixture : Form1Fixture {
    SeedGate gate;
    MissionTarget* target = new MissionTarget(*form, nullptr);
    NewPuzzleMenu* made = new NewPuzzleMenu(*form, [this] { return gate.seed(); });

    NewPuzzleFixture() { target->followNewPuzzles(*made); }

    // The window, and with it the worker, goes while the gate is still there to ask.
    ~NewPuzzleFixture() {
        gate.set(true);
        form.reset();
    }
};

}  // namespace

TEST(NewPuzzleWindow, AGradeOpensAProvedPuzzleAndNextHandsOverTheOneMadeAhead) {
    NewPuzzleFixture f;
    installCodes(*f.form);
    f.form->show();
    // In the game menu before "保存..." (after the daily puzzle's entries, when they are there),
    // the four grades in a submenu.
    const QList<QAction*> entries = f.form->menu(MenuId::Game)->actions();
    const auto at = [&](MenuId id) { return entries.indexOf(f.form->action(id)); };
    EXPECT_EQ(at(MenuId::Save), at(MenuId::NewPuzzle) + 1);
    EXPECT_EQ(f.form->action(MenuId::NewPuzzle)->text(), QStringLiteral("新しい問題"));
    QStringList grades;
    for (QAction* a : f.form->menu(MenuId::NewPuzzle)->actions()) grades << a->text();
    EXPECT_EQ(grades, (QStringList{"入門", "初級", "中級", "上級"}));

    f.form->action(MenuId::NewGrade3)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.made->on(); }, 60000));
    const DailyPuzzle first = *dealNewPuzzle(2, 1);
    EXPECT_EQ(f.game.MissionBoard.cells, first.cells);
    EXPECT_EQ(f.game.Mode, GameMode::Mission);
    EXPECT_TRUE(f.game.FileRequest.path.empty());
    EXPECT_EQ(f.made->session().gradeIndex(), 2);
    EXPECT_EQ(f.made->session().made.seed, 1u);
    EXPECT_EQ(f.form->windowTitle(), QStringLiteral("Tessaron - 新しい問題 中級"));
    EXPECT_EQ(f.game.HighScoreText, screenScore(first.best));
    ASSERT_TRUE(f.target->label()->isVisible());
    EXPECT_EQ(f.target->label()->text().toStdString(), "目標 " + screenScore(first.best));
    EXPECT_FALSE(f.made->waitWindow());
    // Its code can be passed on.
    f.form->action(MenuId::CopyCode)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), encodeBoardCode(first.cells));

    // The next one of the grade, made meanwhile, comes at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.made->maker().madeAhead(2); }, 60000));
    EXPECT_TRUE(f.form->action(MenuId::Next)->isEnabled());
    f.form->action(MenuId::Next)->trigger();
    EXPECT_EQ(f.game.MissionBoard.cells, dealNewPuzzle(2, 2)->cells);
    EXPECT_TRUE(f.made->on());
    EXPECT_FALSE(f.made->waiting());

    // Another board ends it: the target goes, "次の問題" is the folder's again.
    RandomMake(f.game);
    EXPECT_FALSE(f.made->on());
    EXPECT_FALSE(f.target->label()->isVisible());
}

TEST(NewPuzzleWindow, ALongWaitShowsAWindowWhoseCancelKeepsTheBoard) {
    NewPuzzleFixture f;
    f.made->setWaitDelay(0);
    f.form->show();
    f.puzzle({{9, 2}, {12, TileFace}});
    const auto before = f.game.MissionBoard.cells;
    f.gate.set(false);
    f.form->action(MenuId::NewGrade4)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.made->waitWindow() != nullptr; }, 5000));
    EXPECT_TRUE(f.made->waiting());
    auto* cancel = f.made->waitWindow()->findChild<QPushButton*>(QStringLiteral("cancel"));
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    cancel->click();
    EXPECT_FALSE(f.made->waitWindow());
    EXPECT_FALSE(f.made->waiting());
    // The board made after the cancel is kept for later, not opened.
    f.gate.set(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.made->maker().madeAhead(3); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.game.MissionBoard.cells, before);
    EXPECT_FALSE(f.made->on());
    f.form->action(MenuId::NewGrade4)->trigger();
    EXPECT_EQ(f.game.MissionBoard.cells, dealNewPuzzle(3, 1)->cells);
}

TEST(NewPuzzleWindow, TheDaysBoardIsMadeOnTheWorkerAndALaterAskWins) {
    NewPuzzleFixture f;
    const CivilDate today{2026, 12, 27};
    DailyMenu* daily = installDaily(
        *f.form, [today] { return today; }, QString());
    daily->openToday();
    ASSERT_TRUE(QTest::qWaitFor([&] { return DailySessionOn(f.game, daily->session()); }, 60000));
    EXPECT_EQ(f.game.MissionBoard.cells, makeDailyPuzzle(today).cells);
    EXPECT_FALSE(f.made->waiting());

    // A new puzzle asked while the day's board is made: the day's is never opened over it.
    daily->openDate({2026, 12, 20});
    f.form->action(MenuId::NewGrade1)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.made->on(); }, 60000));
    QTest::qWait(300);
    EXPECT_TRUE(f.made->on());
    EXPECT_EQ(f.game.MissionBoard.cells, dealNewPuzzle(0, 1)->cells);
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
