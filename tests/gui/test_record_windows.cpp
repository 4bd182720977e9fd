// SPDX-License-Identifier: MIT
// The record windows as the player meets them: modal, centred, Japanese names typed and
// pasted, the red row, Enter and OK rules, and a menu table open when a chain ends the game.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/MainMenu.h"
#include "app/MainWindowWiring.h"
#include "app/RecordsWiring.h"
#include "forms/Form1.h"
#include "forms/FrmBest.h"
#include "forms/FrmEntry.h"
#include "forms/FrmFile.h"
#include "game/CellPress.h"
#include "game/Commands.h"
#include "play/Playback.h"
#include "records/GameEnd.h"
#include "support/SilentChannels.h"

using namespace tessaron;

namespace {

class FixedRandom final : public RandomSource {
public:
    explicit FixedRandom(double r) : r_(r) {}
    double next() override { return r_; }

private:
    double r_;
};

void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), {});
}

// Runs `answer` on the modal window once one is up; a window nobody answers is closed after a
// while so that a fault fails the test instead of hanging it.
struct ModalPoll {
    std::function<void(QWidget*)> answer;
    int tries = 0;
};

// Each try holds the poll only until the next one is set: nothing refers back to itself.
void pollModal(std::shared_ptr<ModalPoll> poll) {
    if (QWidget* w = QApplication::activeModalWidget()) {
        poll->answer(w);
        return;
    }
    if (++poll->tries > 500) {
        ADD_FAILURE() << "no modal window appeared";
        return;
    }
    QTimer::singleShot(10, [poll] { pollModal(poll); });
}

void whenModal(std::function<void(QWidget*)> answer) {
    auto poll = std::make_shared<ModalPoll>();
    poll->answer = std::move(answer);
    QTimer::singleShot(0, [poll] { pollModal(poll); });
}

// Closes, with a failure, any modal window still open a while after it was made; it goes with
// the test that made it.
class ModalGuard {
public:
    ModalGuard() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            while (QWidget* w = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a modal window was left open";
                w->close();
            }
        });
        timer_.start(5000);
    }

private:
    QTimer timer_;
};

QPoint centredOnScreen(const QWidget* w) {
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    return {s.x() + s.width() / 2 - w->width() / 2, s.y() + s.height() / 2 - w->height() / 2};
}

int openBestWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<FrmBest*>(w) && w->isVisible()) ++n;
    return n;
}

// A main window with the best-ten menu entry and the records installed on a game.
struct Desk {
    Desk() {
        menuBest = main.menuBar()->addAction(QString());
        installRecords(g, &main, menuBest, [this] { ++overSaves; });
    }
    Game g;
    QMainWindow main;
    QAction* menuBest = nullptr;
    int overSaves = 0;
};

void startMission(Game& g, int32_t best, int32_t score) {
    g.MissionBoard.cells[3] = 5;
    g.MissionBoard.cells[20] = TileFace;
    g.MissionBoard.best = best;
    g.MissionBoard.setHolderName(std::string_view("前の人"));
    MissionMake(g);
    g.CurScore = score;
    if (score >= best) g.GameHigh = g.MissionBoard.best = score;
}

}  // namespace

TEST(FrmEntryWindow, RecordTakesAJapaneseNameAndRewritesTheFile) {
    Desk d;
    d.g.AppSetting.Face = 1;
    d.g.setRandom(std::make_unique<FixedRandom>(3.5 / 7));
    startMission(d.g, 4, 6);
    bool answered = false;
    whenModal([&](QWidget* w) {
        auto* e = dynamic_cast<FrmEntry*>(w);
        ASSERT_NE(e, nullptr);
        answered = true;
        EXPECT_EQ(e->windowTitle(), "Tessaron");
        EXPECT_EQ(e->pos(), centredOnScreen(e));
        EXPECT_EQ(e->minimumSize(), e->maximumSize());
        EXPECT_EQ(e->Label1->text(), QString::fromUtf8(kRecordTexts[2].data(), kRecordTexts[2].size()));
        EXPECT_EQ(e->ImgFace->picture(), d.g.PictureSet[TileFace]);
        EXPECT_TRUE(e->TxtName->isVisible());
        EXPECT_TRUE(e->TxtName->text().isEmpty());
        EXPECT_FALSE(e->CmdOk->isEnabled());
        typeText(e->TxtName, QStringLiteral("山田"));
        EXPECT_TRUE(e->CmdOk->isEnabled());
        QTest::mouseClick(e->CmdOk, Qt::LeftButton);
    });
    ModalGuard guard;
    EndGame(d.g);
    EXPECT_TRUE(answered);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(d.g.MissionBoard.holderName(), "山田");
    EXPECT_EQ(d.overSaves, 1);
    EXPECT_EQ(d.g.ShowBoard.cells, d.g.MissionBoard.cells);
    EXPECT_EQ(d.g.CurScore, 0);
    EXPECT_EQ(d.g.HighScoreText, "600");
}

TEST(FrmEntryWindow, EnterInAnEmptyBoxClosesWithABlankName) {
    Desk d;
    startMission(d.g, 0, 0);
    whenModal([&](QWidget* w) {
        auto* e = dynamic_cast<FrmEntry*>(w);
        ASSERT_NE(e, nullptr);
        QTest::mouseClick(e->CmdOk, Qt::LeftButton);  // disabled: nothing happens
        EXPECT_EQ(QApplication::activeModalWidget(), e);
        QTest::keyClick(e->TxtName, Qt::Key_Return);
    });
    ModalGuard guard;
    EndGame(d.g);
    EXPECT_TRUE(d.g.MissionBoard.holderBlank());
    EXPECT_EQ(d.overSaves, 1);
}

TEST(FrmEntryWindow, CloseBoxStoresNoNameButTheRecordIsWritten) {
    Desk d;
    startMission(d.g, 2, 2);
    whenModal([&](QWidget* w) {
        auto* e = dynamic_cast<FrmEntry*>(w);
        ASSERT_NE(e, nullptr);
        typeText(e->TxtName, QStringLiteral("途中"));
        e->close();
    });
    ModalGuard guard;
    EndGame(d.g);
    EXPECT_EQ(d.g.MissionBoard.holderName(), "前の人");
    EXPECT_EQ(d.overSaves, 1);
}

TEST(FrmEntryWindow, NoRecordConsolesWithTheHurtFace) {
    Desk d;
    startMission(d.g, 9, 3);
    whenModal([&](QWidget* w) {
        auto* e = dynamic_cast<FrmEntry*>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Label1->text(),
                  QStringLiteral("残念！あなたは最高得点に達しませんでした。次は頑張りましょう。"));
        EXPECT_EQ(e->ImgFace->picture(), d.g.PictureSet[TileHurt]);
        EXPECT_FALSE(e->TxtName->isVisible());
        EXPECT_TRUE(e->CmdOk->isEnabled());
        QTest::mouseClick(e->CmdOk, Qt::LeftButton);
    });
    ModalGuard guard;
    EndGame(d.g);
    EXPECT_EQ(d.g.MissionBoard.holderName(), "前の人");
    EXPECT_EQ(d.overSaves, 0);
    EXPECT_EQ(d.g.HighScoreText, "900");
}

TEST(FrmBestWindow, RandomGameEndEntersAndOnlyTheNewScoreIsRed) {
    Desk d;
    d.g.setMode(GameMode::Random);
    d.g.AppSetting.BestNames[2] = "<b>太字</b>";
    d.g.CurScore = 150;
    whenModal([&](QWidget* w) {
        auto* b = dynamic_cast<FrmBest*>(w);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->windowTitle(), "Tessaron");
        EXPECT_EQ(b->pos(), centredOnScreen(b));
        EXPECT_EQ(b->Title->text(), QStringLiteral("ランダムモード　ベスト１０"));
        EXPECT_EQ(b->BestScore[5]->text(), "15000");
        EXPECT_EQ(b->BestScore[6]->text(), "15000");
        EXPECT_EQ(b->BestScore[9]->text(), "12000");
        EXPECT_EQ(b->BestName[2]->text(), QStringLiteral("<b>太字</b>"));
        EXPECT_EQ(b->BestName[2]->textFormat(), Qt::PlainText);
        for (int i = 0; i < kBestRows; ++i) {
            EXPECT_EQ(b->BestScore[i]->palette().color(QPalette::WindowText) == QColor(Qt::red), i == 5) << i;
            EXPECT_NE(b->BestName[i]->palette().color(QPalette::WindowText), QColor(Qt::red)) << i;
        }
        EXPECT_TRUE(b->EntryName->isVisible());
        EXPECT_TRUE(b->Label1->isVisible());
        EXPECT_FALSE(b->BtnOk->isEnabled());
        QTest::keyClick(b->EntryName, Qt::Key_Return);  // empty: stays open
        EXPECT_EQ(QApplication::activeModalWidget(), b);

        typeText(b->EntryName, QStringLiteral("花子"));
        EXPECT_EQ(b->BestName[5]->text(), QStringLiteral("花子"));
        EXPECT_EQ(d.g.AppSetting.BestNames[5], "花子");
        EXPECT_TRUE(b->BtnOk->isEnabled());
        QApplication::clipboard()->setText(QStringLiteral("さん"));
        b->EntryName->end(false);
        b->EntryName->paste();
        EXPECT_EQ(d.g.AppSetting.BestNames[5], "花子さん");
        QTest::keyClick(b->EntryName, Qt::Key_Return);
    });
    ModalGuard guard;
    EndGame(d.g);
    EXPECT_EQ(d.g.AppSetting.BestScores[5], 150);
    EXPECT_EQ(d.g.AppSetting.BestNames[5], "花子さん");
    EXPECT_EQ(d.g.BestEntryMode, -1);
    EXPECT_EQ(d.g.CurScore, 0);
}

TEST(FrmBestWindow, CloseBoxKeepsTheEntryWithTheNameSoFar) {
    Desk d;
    d.g.setMode(GameMode::Random);
    d.g.CurScore = 300;
    whenModal([&](QWidget* w) {
        typeText(dynamic_cast<FrmBest*>(w)->EntryName, QStringLiteral("途"));
        w->close();
    });
    ModalGuard guard;
    EndGame(d.g);
    EXPECT_EQ(d.g.AppSetting.BestScores[0], 300);
    EXPECT_EQ(d.g.AppSetting.BestNames[0], "途");
}

TEST(FrmBestWindow, MenuViewsTheTableWithTheCurrentRowRed) {
    Desk d;
    EXPECT_EQ(d.menuBest->text(), QStringLiteral("高得点者一覧"));
    d.g.setMode(GameMode::Random);
    d.g.CurScore = 150;
    d.g.BestEntryMode = -1;
    whenModal([&](QWidget* w) {
        auto* b = dynamic_cast<FrmBest*>(w);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->EntryName->isVisible());
        EXPECT_FALSE(b->Label1->isVisible());
        EXPECT_TRUE(b->BtnOk->isEnabled());
        EXPECT_EQ(b->BestScore[5]->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(b->BestScore[5]->text(), "15000");
        EXPECT_EQ(b->BestScore[6]->text(), "14000");
        QTest::keyClick(b, Qt::Key_Return);  // viewing: Enter closes like OK
    });
    ModalGuard guard;
    d.menuBest->trigger();
    EXPECT_EQ(d.g.BestEntryMode, 0);
    EXPECT_EQ(d.g.AppSetting.BestScores[5], 150);
    EXPECT_EQ(d.g.AppSetting.BestScores[6], 140);
    EXPECT_EQ(d.g.CurScore, 150);
}

TEST(FrmBestWindow, ChainEndingTheGameBehindTheMenuTableEntersInThatTable) {
    Desk d;
    // One launch: the tile in cell 0 runs into cell 1, which goes on to rest in cell 2. One
    // arrow tile is left, so the game is over with one point.
    d.g.MissionBoard.cells[0] = 1;
    d.g.MissionBoard.cells[1] = 1;
    d.g.MissionBoard.cells[40] = TileFace;
    d.g.setMode(GameMode::Random);
    Replace(d.g);
    d.g.AppSetting.BestScores = {5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0};
    CellPress(d.g, 0);
    ASSERT_EQ(d.g.PlayState, PlayPhase::Go);

    SilentChannels silent;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] { TimerTick(d.g, silent); });
    ticks.start();

    bool switched = false;
    whenModal([&](QWidget* w) {
        auto* b = dynamic_cast<FrmBest*>(w);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->EntryName->isVisible());
        switched = QTest::qWaitFor([&] { return b->state().entering(); }, 3000);
        ASSERT_TRUE(switched);
        EXPECT_EQ(QApplication::activeModalWidget(), b);
        EXPECT_EQ(openBestWindows(), 1);
        EXPECT_EQ(d.g.CurScore, 1);  // the restart waits for the table
        EXPECT_TRUE(b->EntryName->isVisible());
        EXPECT_EQ(b->BestScore[4]->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(b->BestScore[4]->text(), "100");
        typeText(b->EntryName, QStringLiteral("連鎖"));
        QTest::keyClick(b->EntryName, Qt::Key_Return);
    });
    ModalGuard guard;
    d.menuBest->trigger();
    ticks.stop();
    EXPECT_TRUE(switched);
    EXPECT_EQ(d.g.AppSetting.BestScores[4], 1);
    EXPECT_EQ(d.g.AppSetting.BestNames[4], "連鎖");
    EXPECT_EQ(d.g.AppSetting.BestScores[5], 1);
    EXPECT_EQ(d.g.CurScore, 0);
    EXPECT_EQ(d.g.ShowBoard.cells, d.g.MissionBoard.cells);
    EXPECT_EQ(d.g.PlayState, PlayPhase::Ready);
}

// The program's main window gets the records and the file commands from the composition.
TEST(MainWindow, HasTheRecordsAndTheFileMenuInstalled) {
    Game g;
    SilentChannels silent;
    Form1 form(g, silent);
    installMainWindow(form);
    ModalGuard guard;
    bool best = false, chooser = false;
    whenModal([&](QWidget* w) {
        best = dynamic_cast<FrmBest*>(w) != nullptr;
        w->close();
    });
    form.action(MenuId::Best)->trigger();
    g.AppSetting.Dialog = 0;  // the own chooser
    whenModal([&](QWidget* w) {
        chooser = dynamic_cast<FrmFile*>(w) != nullptr;
        w->close();
    });
    form.action(MenuId::Open)->trigger();
    EXPECT_TRUE(best);
    EXPECT_TRUE(chooser);
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
