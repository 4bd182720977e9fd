// SPDX-License-Identifier: MIT
// The solver's entries on the main window: the hint mark, the best-score box, the solution
// played out without a record, and closing the window in the middle of a search.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "app/AssistWiring.h"
#include "app/MainMenu.h"
#include "engine/Chain.h"
#include "files/PuzzleRecord.h"
#include "form1_fixture.h"
#include "solver/Solver.h"
#include "support/CallbackEnder.h"

using namespace tessaron;
using namespace tessaron::testing;

namespace {

MissionRecord pack(const char* name) {
    MissionRecord rec;
    EXPECT_EQ(readRecord(std::string(TESSARON_SOURCE_DIR) + "/data/missions/" + name, rec), "");
    return rec;
}

// Runs the event loop until `done` holds; false when it never did. (Qt's QTRY macros report to
// Qt's own test runner, which these tests do not use.)
template <typename F>
bool waitUntil(F done, int ms = 10000) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (done()) return true;
        QTest::qWait(10);
    }
    return done();
}

struct AssistFixture : ComposedForm1Fixture {
    AssistWiring* wiring = nullptr;
    int recordEnds = 0;
    // What the records would do at the end of a game: the entry window and the file write.
    std::unique_ptr<tessaron::testing::CallbackEnder> records;

    explicit AssistFixture(const char* puzzle) {
        wiring = form->findChild<AssistWiring*>();
        game.MissionBoard = pack(puzzle);
        MissionMake(game);
        records = std::make_unique<tessaron::testing::CallbackEnder>(game, [this] {
            ++recordEnds;
            Replace(game);
        });
    }

    // Answers the next message box and gives its text.
    QString answerBox() {
        QString text;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->accept();
            }
        });
        poll.start();
        for (int i = 0; i < 500 && text.isEmpty(); ++i) QTest::qWait(20);
        return text;
    }
};

}  // namespace

TEST(AssistWindow, EntriesFollowTheGame) {
    ComposedForm1Fixture fx;
    EXPECT_FALSE(fx.form->action(MenuId::Hint)->isEnabled());  // no game yet
    EXPECT_FALSE(fx.form->action(MenuId::Solution)->isEnabled());
    EXPECT_FALSE(fx.form->action(MenuId::BestPossible)->isEnabled());
    fx.game.MissionBoard = pack("1-入門-01.tsm");
    MissionMake(fx.game);
    EXPECT_TRUE(fx.form->action(MenuId::Hint)->isEnabled());
    EXPECT_TRUE(fx.form->action(MenuId::Solution)->isEnabled());
    const solver::SolveResult r = solver::solve(fx.game.ShowBoard.cells);
    fx.click(r.moves.front());
    fx.form->tick();  // the chain plays
    EXPECT_FALSE(fx.form->action(MenuId::Hint)->isEnabled());
    EXPECT_FALSE(fx.form->action(MenuId::Solution)->isEnabled());
    while (fx.game.PlayState != PlayPhase::Ready) fx.form->tick();
    EXPECT_TRUE(fx.form->action(MenuId::Hint)->isEnabled());
    fx.game.Mode = GameMode::Edit;
    fx.game.textsChanged();
    EXPECT_FALSE(fx.form->action(MenuId::Hint)->isEnabled());
    EXPECT_TRUE(fx.form->action(MenuId::BestPossible)->isEnabled());
}

TEST(AssistWindow, HintMarksTheBestClickUntilTheNextClick) {
    AssistFixture fx("2-初級-03.tsm");
    fx.form->show();
    const solver::SolveResult best = solver::solve(fx.game.ShowBoard.cells);
    fx.form->action(MenuId::Hint)->trigger();
    EXPECT_EQ(fx.form->cursor().shape(), Qt::BusyCursor);
    ASSERT_TRUE(waitUntil([&] { return fx.wiring->markedCell() >= 0; }, 10000));
    EXPECT_NE(fx.form->cursor().shape(), Qt::BusyCursor);
    const int cell = fx.wiring->markedCell();
    const ClickResult first = ResolveClick(fx.game.ShowBoard.cells, cell);
    EXPECT_EQ(first.points + solver::solve(first.cells).best, best.best);

    // A click anywhere on the board takes the mark away, an empty cell's too.
    int empty = 0;
    while (fx.game.ShowBoard.cells[empty] != TileEmpty) ++empty;
    fx.click(empty);
    EXPECT_EQ(fx.wiring->markedCell(), -1);

    // So does a command that replaces the board, and the answer of a search it overtook is lost.
    fx.form->action(MenuId::Hint)->trigger();
    fx.form->action(MenuId::Start)->trigger();
    QTest::qWait(50);
    ASSERT_TRUE(waitUntil([&] { return !fx.wiring->busy(); }, 10000));
    EXPECT_EQ(fx.wiring->markedCell(), -1);
    EXPECT_EQ(fx.recordEnds, 0);
}

TEST(AssistWindow, BestScoreBoxFromTheStartAndFromNow) {
    AssistFixture fx("3-中級-02.tsm");
    const solver::SolveResult start = solver::solve(fx.game.ShowBoard.cells);
    fx.click(start.moves.front());
    while (fx.game.PlayState != PlayPhase::Ready) fx.form->tick();
    const solver::SolveResult now = solver::solve(fx.game.ShowBoard.cells);

    fx.form->action(MenuId::BestPossible)->trigger();
    const QString text = fx.answerBox();
    EXPECT_EQ(text.toStdString(), BestScoreMessage(GameMode::Mission, {start.best, start.exact},
                                                   {now.best, now.exact}, fx.game.CurScore));
    EXPECT_TRUE(text.contains(QString::fromStdString(screenScore(start.best))));

    // In English the same box speaks English, every piece of it.
    fx.form->setEnglish(true);
    fx.form->action(MenuId::BestPossible)->trigger();
    const QString english = fx.answerBox();
    fx.form->setEnglish(false);
    for (QChar c : english) EXPECT_LT(c.unicode(), 0x80) << english.toStdString();
    EXPECT_TRUE(english.contains(QString::fromStdString(screenScore(start.best))));
}

TEST(AssistWindow, ABestScoreGivenUpByAClickSaysSo) {
    ComposedForm1Fixture fx;
    fx.form->show();
    RandomMake(fx.game);  // a full board: its search runs its whole time
    auto* wiring = fx.form->findChild<AssistWiring*>();
    fx.form->action(MenuId::BestPossible)->trigger();
    const solver::SolveResult weak = solver::greedy(fx.game.ShowBoard.cells);
    fx.click(weak.moves.front());
    QString text;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    poll.start();
    ASSERT_TRUE(waitUntil([&] { return !text.isEmpty(); }, 10000));
    EXPECT_EQ(text, QStringLiteral("盤面が変わったので、最高点を求めるのをやめました。"));
    EXPECT_FALSE(wiring->assist().thinking());
    ASSERT_TRUE(waitUntil([&] { return !wiring->busy(); }, 10000));
}

TEST(AssistWindow, AHintAskedWhileTheBestScoreThinksWaitsItsTurn) {
    AssistFixture fx("3-中級-02.tsm");
    fx.form->show();
    fx.form->action(MenuId::BestPossible)->trigger();
    fx.form->action(MenuId::Hint)->trigger();
    const QString text = fx.answerBox();
    EXPECT_TRUE(text.startsWith(QStringLiteral("始めからの最高点は "))) << text.toStdString();
    ASSERT_TRUE(waitUntil([&] { return fx.wiring->markedCell() >= 0; }, 10000));
    EXPECT_EQ(fx.form->board()->hintCell(), fx.wiring->markedCell());
}

TEST(AssistWindow, TheSolverAtWorkShowsAWindowWhoseCancelDropsTheQuestion) {
    ComposedForm1Fixture fx;
    fx.form->show();
    RandomMake(fx.game);
    auto* wiring = fx.form->findChild<AssistWiring*>();
    wiring->setProgressDelayMs(100);
    fx.form->action(MenuId::BestPossible)->trigger();
    ASSERT_TRUE(waitUntil([&] { return wiring->progressWindow() != nullptr; }, 5000));
    QProgressDialog* progress = wiring->progressWindow();
    EXPECT_EQ(progress->labelText(), QStringLiteral("最高点を探しています..."));
    EXPECT_TRUE(progress->isModal() || progress->windowModality() != Qt::NonModal);
    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    const int before = progress->value();
    QTest::qWait(300);
    EXPECT_GT(progress->value(), before);  // it moves while the search runs
    cancel->click();
    EXPECT_FALSE(wiring->assist().thinking());
    ASSERT_TRUE(waitUntil([&] { return !wiring->busy(); }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(wiring->progressWindow(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no answer, no word of one given up";
    EXPECT_NE(fx.form->cursor().shape(), Qt::BusyCursor);
}

// The solver's window is modal, so moving its bar runs the events that wait: a cancel or the
// answer is taken there now and then, while the window is being updated. Both are made to
// arrive there, through the window's own bar and button.
TEST(AssistWindow, ACancelOrTheAnswerTakenWhileTheBarMovesEndsTheWindowCleanly) {
    enum class Arrival { Cancel, Answer };
    for (const Arrival arrival : {Arrival::Cancel, Arrival::Answer}) {
        SCOPED_TRACE(arrival == Arrival::Cancel ? "a cancel" : "the answer");
        bool sent = false;
        ComposedForm1Fixture fx;
        fx.form->show();
        RandomMake(fx.game);  // a full board: its search runs its whole time
        auto* wiring = fx.form->findChild<AssistWiring*>();
        wiring->setProgressDelayMs(0);
        fx.form->action(arrival == Arrival::Cancel ? MenuId::BestPossible : MenuId::Hint)->trigger();
        ASSERT_TRUE(waitUntil([&] { return wiring->progressWindow() != nullptr; }, 5000));
        QProgressDialog* progress = wiring->progressWindow();
        auto* bar = progress->findChild<QProgressBar*>();
        auto* cancel = progress->findChild<QPushButton*>();
        ASSERT_TRUE(bar && cancel);
        // The bar takes its new value before the window runs the events.
        QObject::connect(bar, &QProgressBar::valueChanged, cancel, [&, progress, cancel] {
            if (sent || !progress->isVisible()) return;
            sent = true;
            if (arrival == Arrival::Cancel) {
                QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
            } else {
                // The search ends and posts its answer behind the update.
                while (wiring->worker().busy()) QThread::msleep(5);
            }
        });
        ASSERT_TRUE(waitUntil([&] { return !wiring->assist().thinking(); }, 10000));
        EXPECT_TRUE(sent);
        ASSERT_TRUE(waitUntil([&] { return !wiring->busy(); }, 10000));
        QTest::qWait(50);
        EXPECT_EQ(wiring->progressWindow(), nullptr);
        EXPECT_TRUE(fx.form->findChildren<QProgressDialog*>().isEmpty())
            << "the window is gone, not only hidden";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (arrival == Arrival::Answer) {
            EXPECT_GE(wiring->markedCell(), 0);
        }
        // The next question opens a window of its own.
        fx.form->action(MenuId::BestPossible)->trigger();
        ASSERT_TRUE(waitUntil([&] { return wiring->progressWindow() != nullptr; }, 5000));
        wiring->progressWindow()->findChild<QPushButton*>()->click();
        ASSERT_TRUE(waitUntil([&] { return !wiring->busy(); }, 10000));
    }
}

// The answer's box comes alone: the window that showed the solver at work has gone by then.
TEST(AssistWindow, TheSolverWindowIsGoneWhenTheAnswerShows) {
    AssistFixture fx("4-上級-03.tsm");
    fx.form->show();
    RandomMake(fx.game);  // a full board: its search runs its whole time
    fx.wiring->setProgressDelayMs(0);
    bool progressShown = false, progressWithBox = true;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (fx.wiring->progressWindow()) progressShown = true;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            const auto dialogs = fx.form->findChildren<QProgressDialog*>();
            progressWithBox =
                std::any_of(dialogs.begin(), dialogs.end(), [](QWidget* d) { return d->isVisible(); });
            box->accept();
        }
    });
    poll.start();
    fx.form->action(MenuId::BestPossible)->trigger();
    ASSERT_TRUE(waitUntil([&] { return !fx.wiring->busy() && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(progressWithBox);
}

// The hint's frame and the keyboard's cursor on the same cell: what each adds to the picture is
// cyan for the one and yellow for the other, never both alike.
TEST(AssistWindow, TheHintFrameLooksUnlikeTheKeyboardCursor) {
    AssistFixture fx("2-初級-03.tsm");
    fx.form->show();
    const auto shot = [&](int cell) {
        QTest::qWait(20);
        return shownCell(*fx.form, cell);
    };
    fx.form->action(MenuId::Hint)->trigger();
    ASSERT_TRUE(waitUntil([&] { return fx.wiring->markedCell() >= 0; }, 10000));
    const int cell = fx.wiring->markedCell();
    const QImage hinted = shot(cell);
    fx.form->board()->showCursorAt(cell);
    const QImage both = shot(cell);
    fx.click(cell == 0 ? 1 : 0);  // takes the mark and the cursor away (an empty cell or a tile)
    QTest::qWait(20);
    while (fx.game.PlayState != PlayPhase::Ready) fx.form->tick();
    Replace(fx.game);
    const QImage plain = shot(cell);
    fx.form->board()->showCursorAt(cell);
    const QImage cursor = shot(cell);

    // The colours a frame added over the plain picture.
    const auto added = [&](const QImage& framed) {
        int cyan = 0, yellow = 0;
        for (int y = 0; y < framed.height(); ++y)
            for (int x = 0; x < framed.width(); ++x) {
                if (framed.pixel(x, y) == plain.pixel(x, y)) continue;
                const QColor c(framed.pixel(x, y));
                cyan += c.red() < 60 && c.green() > 160 && c.blue() > 200;
                yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80;
            }
        return std::pair{cyan, yellow};
    };
    const auto [hintCyan, hintYellow] = added(hinted);
    EXPECT_GT(hintCyan, 20);
    EXPECT_EQ(hintYellow, 0);
    const auto [cursorCyan, cursorYellow] = added(cursor);
    EXPECT_EQ(cursorCyan, 0);
    EXPECT_GT(cursorYellow, 20);
    const auto [bothCyan, bothYellow] = added(both);  // one inside the other: both show
    EXPECT_GT(bothCyan, 10);
    EXPECT_GT(bothYellow, 10);
}

TEST(AssistWindow, SolutionPlaysToTheBestAndSetsNoRecord) {
    AssistFixture fx("2-初級-04.tsm");
    const MissionRecord start = fx.game.MissionBoard;
    const int32_t best = solver::solve(start.cells).best;
    fx.game.AppSetting.Sound = -1;
    fx.form->timer()->setInterval(1);
    fx.wiring->setSolutionTickMs(5);
    fx.wiring->assist().solution().pauseTicks = 1;
    int32_t reached = 0;
    QObject::connect(fx.form.get(), &Form1::textsShown,
                     [&] { reached = std::max(reached, fx.game.CurScore); });

    fx.form->action(MenuId::Solution)->trigger();
    ASSERT_TRUE(waitUntil([&] { return fx.wiring->assist().solution().playedIn(); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return !fx.wiring->assist().solution().playedIn(); }, 20000));
    EXPECT_EQ(reached, best);
    EXPECT_FALSE(fx.sound.log.empty());  // its chains sounded as any chain does
    EXPECT_EQ(fx.recordEnds, 0);
    EXPECT_EQ(fx.game.MissionBoard.best, 0);
    EXPECT_EQ(fx.game.MissionBoard.holderName(), "無し");
    EXPECT_EQ(fx.game.ShowBoard.cells, start.cells);
    EXPECT_EQ(fx.form->highScoreLabel()->text(), QStringLiteral("0"));
}

TEST(AssistWindow, AClickStopsTheSolution) {
    AssistFixture fx("4-上級-01.tsm");
    fx.form->timer()->setInterval(1);
    fx.wiring->setSolutionTickMs(5);
    fx.form->action(MenuId::Solution)->trigger();
    ASSERT_TRUE(waitUntil([&] { return fx.game.CurScore > 0; }, 10000));
    int empty = 0;
    while (fx.game.ShowBoard.cells[empty] != TileEmpty) ++empty;
    fx.click(empty);
    EXPECT_FALSE(fx.wiring->assist().solution().running());
    QTest::qWait(100);
    while (fx.game.PlayState != PlayPhase::Ready) fx.form->tick();
    const BoardCells now = fx.game.ShowBoard.cells;
    QTest::qWait(200);
    EXPECT_EQ(fx.game.ShowBoard.cells, now);
}

TEST(AssistWindow, ClosingInTheMiddleOfASearchEndsCleanlyAndNoAnswerArrives) {
    ComposedForm1Fixture fx;
    fx.form->show();
    RandomMake(fx.game);  // a full board: its search runs its whole time
    AssistWiring* wiring = fx.form->findChild<AssistWiring*>();
    ASSERT_NE(wiring, nullptr);
    fx.form->action(MenuId::BestPossible)->trigger();
    QTest::qWait(30);
    ASSERT_TRUE(wiring->busy()) << "the close must come in the middle of the search";
    // An answer would say the best score in a message box: none may come, now or later.
    int boxes = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w)) {
                ++boxes;
                w->close();
            }
    });
    watch.start(5);
    fx.form->close();
    fx.form.reset();    // joins the worker
    QTest::qWait(300);  // an answer posted to the gone window is never taken
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
