// SPDX-License-Identifier: MIT
// The history on the main window: games played through real clicks are kept and read back; a
// damaged, locked or deleted history never stops a game nor the record file's write, and says
// so once; the review lists the clicks, marks the worst, shows positions and plays on from one;
// the progress window shows the missions and the Random scores.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "app/DailyWiring.h"
#include "app/HistoryWiring.h"
#include "app/MainMenu.h"
#include "app/MainWindowWiring.h"
#include "app/NewPuzzleWiring.h"
#include "engine/Chain.h"
#include "files/DailyPuzzle.h"
#include "files/DailyResults.h"
#include "files/PuzzleRecord.h"
#include "forms/Form1.h"
#include "forms/FrmBest.h"
#include "forms/FrmEntry.h"
#include "forms/FrmFile.h"
#include "forms/FrmReview.h"
#include "forms/FrmStats.h"
#include "game/Commands.h"
#include "history/History.h"
#include "solver/Solver.h"
#include "support/SilentChannels.h"

namespace fs = std::filesystem;
using namespace tessaron;

namespace {

const fs::path kPack = fs::path(TESSARON_SOURCE_DIR) / "data" / "missions";
// The day the tests play the daily puzzle on: fixed, and past on any machine that runs them, as
// a puzzle's day is by the time its result is kept.
constexpr CivilDate kToday{2026, 12, 23};

// Answers every record entry window with a name, for as long as it lives.
class EntryAnswerer {
public:
    EntryAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* e = dynamic_cast<FrmEntry*>(w)) {
                e->TxtName->setText(QStringLiteral("rec"));
                QTest::keyClick(e->TxtName, Qt::Key_Return);
            } else if (w && !dynamic_cast<FrmReview*>(w)) {
                w->close();  // the best ten
            }
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

struct Window {
    fs::path home;
    Game game;
    SilentChannels sound;
    std::unique_ptr<Form1> form;
    HistoryWiring* history = nullptr;

    Window() {
        home = fs::temp_directory_path() / ("history_window_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home / "puzzles");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
        form = std::make_unique<Form1>(game, sound);
        // The data folder as the built program finds it beside itself, manifest and all.
        form->setAppPath(QString::fromStdString(
            (fs::canonical("/proc/self/exe").parent_path().parent_path() / "src" / "app").string()));
        // A fixed day: a midnight during the run changes neither the daily puzzle nor its streak.
        installMainWindow(*form, [] { return kToday; });
        history = form->findChild<HistoryWiring*>();
        history->setReviewSeconds(5);
        game.AppSetting.Interval = 1;
        form->applyAppSetting();
        form->show();
    }
    ~Window() {
        form.reset();
        fs::remove_all(home);
    }
    fs::path db() const { return home / "data" / "Tessaron" / "history.sqlite"; }

    // A pack mission copied where its record can be written, opened as the file commands do.
    fs::path openMission(const std::string& name) {
        const fs::path file = home / "puzzles" / name;
        fs::copy_file(kPack / name, file, fs::copy_options::overwrite_existing);
        EXPECT_EQ(readRecord(file.string(), game.MissionBoard), "");
        game.FileRequest.path = file.string();
        MissionMake(game);
        return file;
    }
    void click(int cell) {
        form->pressCell(cell);
        for (int i = 0; i < 20000 && game.WorkBoard.cells != game.ShowBoard.cells; ++i) form->tick();
        for (int i = 0; i < 200; ++i) form->tick();
    }
    // The greedy game to its end; returns its clicks.
    std::vector<int> playGreedy() {
        const std::vector<int> moves = solver::greedy(game.WorkBoard.cells).moves;
        for (int c : moves) click(c);
        return moves;
    }
    std::vector<history::GameRecord> kept() {
        history->keeper().flush();
        std::vector<history::GameRecord> out;
        history::HistoryStore(db().string()).games(out);
        return out;
    }
    int troubleMessages() const {
        int n = 0;
        for (auto* box : form->findChildren<QMessageBox*>())
            if (box->isVisible() && box->text().contains(QStringLiteral("履歴"))) ++n;
        return n;
    }
};

void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QTest::qWait(20);
}

int32_t fileBest(const fs::path& file) {
    MissionRecord r;
    EXPECT_EQ(readRecord(file.string(), r), "");
    return r.best;
}

TEST(HistoryWindow, GamesPlayedThroughTheWindowAreKeptAndReadBack) {
    Window w;
    EntryAnswerer answers;
    EXPECT_FALSE(fs::exists(w.db())) << "nothing is opened before a game is over";
    const fs::path file = w.openMission("3-中級-02.tsm");
    const BoardCells start = w.game.WorkBoard.cells;
    const std::vector<int> moves = w.playGreedy();
    w.click(moves[0]);  // the restarted puzzle, left unfinished by the end of the program
    w.form->close();

    const auto games = w.kept();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_TRUE(games[0].finished);
    EXPECT_EQ(games[0].mode, history::Mode::Mission);
    EXPECT_EQ(games[0].missionFile, "3-中級-02.tsm");
    EXPECT_EQ(games[0].start, start);
    ASSERT_EQ(games[0].clicks.size(), moves.size());
    EXPECT_EQ(games[0].score, solver::greedy(start).best);
    EXPECT_EQ(fileBest(file), games[0].score) << "the record is written as ever";
    EXPECT_FALSE(games[1].finished);
    EXPECT_EQ(games[1].clicks.size(), 1u);
    EXPECT_EQ(w.troubleMessages(), 0);
}

// Each way the history can fail, before or between games: the games play on, the puzzle file
// takes its record, and one message says so.
TEST(HistoryWindow, ADamagedLockedOrDeletedHistoryNeverStopsAGame) {
    enum Harm { Damaged, Locked, Deleted };
    for (Harm harm : {Damaged, Locked, Deleted}) {
        SCOPED_TRACE(harm);
        Window w;
        EntryAnswerer answers;
        const fs::path file = w.openMission("3-中級-02.tsm");
        w.playGreedy();
        ASSERT_EQ(w.kept().size(), 1u);
        sqlite3* lock = nullptr;
        if (harm == Damaged) {
            std::ofstream(w.db(), std::ios::trunc) << std::string(5000, '#');
        } else if (harm == Locked) {
            ASSERT_EQ(sqlite3_open(w.db().c_str(), &lock), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(lock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            fs::remove_all(w.db().parent_path());
        }
        for (int game = 0; game < 2; ++game) {
            fs::copy_file(kPack / "3-中級-02.tsm", file, fs::copy_options::overwrite_existing);
            w.openMission("3-中級-02.tsm");
            w.playGreedy();
            w.history->keeper().flush();
            settle(50);
            EXPECT_EQ(fileBest(file), solver::greedy(w.game.MissionBoard.cells).best);
        }
        EXPECT_EQ(w.troubleMessages(), 0) << "nothing over the board the game starts again on";
        w.history->statsAction()->trigger();
        settle(200);
        EXPECT_EQ(w.troubleMessages(), harm == Deleted ? 0 : 1);
        if (lock) {
            sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(lock);
            EXPECT_EQ(w.kept().size(), 1u) << "the locked history lost nothing it had";
            bool said = false;
            for (auto* box : w.form->findChildren<QMessageBox*>())
                said = said || (box->isVisible() && box->text().contains(QStringLiteral("ほかのプログラム")));
            EXPECT_TRUE(said) << "the box says why";
            // The file is free again: the next game's end writes the games that waited, in order.
            fs::copy_file(kPack / "3-中級-02.tsm", file, fs::copy_options::overwrite_existing);
            w.openMission("3-中級-02.tsm");
            w.playGreedy();
            const auto games = w.kept();
            EXPECT_EQ(games.size(), 4u) << "nothing finished while it was held is lost";
            EXPECT_EQ(w.history->keeper().waiting(), 0u);
        } else if (harm == Damaged) {
            EXPECT_EQ(w.kept().size(), 2u) << "a new history took the games after the damage";
        } else {
            EXPECT_EQ(w.kept().size(), 2u) << "a new history took the games after the deletion";
        }
    }
}

TEST(HistoryWindow, TheReviewListsTheClicksMarksTheWorstShowsPositionsAndPlaysOn) {
    Window w;
    EntryAnswerer answers;
    w.openMission("3-中級-02.tsm");
    const BoardCells start = w.game.WorkBoard.cells;
    const std::vector<int> moves = w.playGreedy();
    settle(400);
    const BoardCells restarted = w.game.WorkBoard.cells;
    std::array<int, kCellCount> shown{};
    for (int i = 0; i < kCellCount; ++i) shown[i] = w.game.cellPictureCode(i);

    w.history->reviewAction()->trigger();
    FrmReview* r = w.history->reviewWindow();
    ASSERT_TRUE(r);
    QSignalSpy finished(r, &FrmReview::reviewFinished);
    ASSERT_TRUE(finished.wait(60000));
    ASSERT_EQ(r->table()->rowCount(), static_cast<int>(moves.size()));
    EXPECT_EQ(r->progress()->value(), static_cast<int>(moves.size()));
    const int worst = r->review().worst;
    ASSERT_GE(worst, 0);
    EXPECT_TRUE(r->table()->item(worst, 4)->text().contains(QStringLiteral("◀")));
    EXPECT_TRUE(r->table()->item(worst, 4)->font().bold());

    // The worst click's position, with the better click framed.
    BoardCells position = start;
    int32_t soFar = 0;
    for (int i = 0; i < worst; ++i) {
        const ClickResult c = ResolveClick(position, moves[i]);
        position = c.cells;
        soFar += c.points;
    }
    r->table()->selectRow(worst);
    for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(w.game.cellPictureCode(i), position[i]) << i;
    EXPECT_EQ(r->markedCell(), r->review().clicks[worst].better);
    EXPECT_GE(r->markedCell(), 0);
    EXPECT_EQ(r->playedCell(), moves[worst]) << "the click played is marked too";
    // Named as the board's cells are named to a screen reader.
    EXPECT_EQ(r->table()->item(worst, 1)->text(),
              QStringLiteral("%1行 %2列").arg(moves[worst] / 8 + 1).arg(moves[worst] % 8 + 1));
    EXPECT_EQ(w.game.WorkBoard.cells, restarted) << "a replay only shows";

    // Closed, the board is as it was.
    r->close();
    QCoreApplication::processEvents();
    for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(w.game.cellPictureCode(i), shown[i]);

    // ここから: a practice game from a later position; its end sets no record.
    const int from = std::max(worst, 1);
    position = start;
    soFar = 0;
    for (int i = 0; i < from; ++i) {
        const ClickResult c = ResolveClick(position, moves[i]);
        position = c.cells;
        soFar += c.points;
    }
    w.history->reviewAction()->trigger();
    r = w.history->reviewWindow();
    ASSERT_TRUE(r);
    QSignalSpy again(r, &FrmReview::reviewFinished);
    ASSERT_TRUE(again.wait(60000));
    r->table()->selectRow(from);
    const int betterFrom = r->review().clicks[from].better;
    r->playOnButton()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.history->reviewWindow());
    EXPECT_TRUE(w.history->practice().active());
    EXPECT_EQ(w.game.WorkBoard.cells, position);
    EXPECT_EQ(w.game.CurScore, soFar);
    EXPECT_EQ(w.history->practicePlayedMark(), moves[from]) << "the marks stay until the first click";
    EXPECT_EQ(w.history->practiceBetterMark(), betterFrom);
    const int32_t bestBefore = w.game.MissionBoard.best;
    const std::vector<int> practiced = solver::solve(w.game.WorkBoard.cells).moves;
    w.click(practiced[0]);
    EXPECT_EQ(w.history->practicePlayedMark(), -1);
    EXPECT_EQ(w.history->practiceBetterMark(), -1);
    for (size_t i = 1; i < practiced.size(); ++i) w.click(practiced[i]);
    EXPECT_FALSE(w.history->practice().active()) << "over, the puzzle restarts as itself";
    EXPECT_EQ(w.game.MissionBoard.best, bestBefore);
    const auto games = w.kept();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_TRUE(games[1].practice);
    EXPECT_TRUE(games[1].finished);
    EXPECT_EQ(games[1].start, position);
}

TEST(HistoryWindow, TheProgressWindowShowsTheMissionsAndTheRandomScores) {
    Window w;
    EntryAnswerer answers;
    w.openMission("1-入門-01.tsm");
    w.playGreedy();
    for (unsigned seed = 1; seed <= 10; ++seed) {
        w.game.setRandom(std::make_unique<SystemRandom>(seed));
        RandomMake(w.game);
        w.playGreedy();
    }
    w.history->statsAction()->trigger();
    FrmStats* s = w.history->statsWindow();
    ASSERT_TRUE(s);
    for (int i = 0; i < 250 && !s->isVisible(); ++i) QTest::qWait(20);
    ASSERT_TRUE(s->isVisible());
    ASSERT_EQ(s->missions()->rowCount(), 40) << "the manifest beside the program";
    EXPECT_EQ(s->missions()->item(0, 0)->text(), QStringLiteral("1-入門-01"));
    EXPECT_NE(s->missions()->item(0, 2)->text(), QStringLiteral("–")) << "played";
    EXPECT_TRUE(s->grades()->text().contains(QStringLiteral("入門")));
    EXPECT_TRUE(s->random()->text().contains(QStringLiteral("10")));
    int counted = 0;
    for (const auto& b : s->charts()->bins()) counted += b.count;
    EXPECT_EQ(counted, 10);
    w.form->setEnglish(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(s->random()->text().contains(QStringLiteral("ゲーム")));
}

// Every window that shows beside the main window, in the order they come, each answered as a
// player would: the chooser takes `path`, a record entry a name, the no-record box its OK, the
// best ten and anything else a close.
class WindowCounter {
public:
    explicit WindowCounter(QWidget* main) : main_(main) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(10);
    }
    QStringList seen;
    QString path;

private:
    void look() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == main_ || !w->isVisible() || qobject_cast<QMenu*>(w) || w->windowType() == Qt::ToolTip)
                continue;
            // The player's own windows, asked for from the menus, are theirs to close.
            if (dynamic_cast<FrmReview*>(w) || dynamic_cast<FrmStats*>(w)) continue;
            if (auto* f = dynamic_cast<FrmFile*>(w)) {
                seen << QStringLiteral("FrmFile");
                f->File->setText(path);
                QTest::keyClick(f->File, Qt::Key_Return);
            } else if (auto* e = dynamic_cast<FrmEntry*>(w)) {
                if (e->TxtName->isVisible()) {
                    seen << QStringLiteral("FrmEntry record");
                    e->TxtName->setText(QStringLiteral("rec"));
                    QTest::keyClick(e->TxtName, Qt::Key_Return);
                } else {
                    seen << QStringLiteral("FrmEntry OK");
                    e->CmdOk->click();
                }
            } else if (dynamic_cast<FrmBest*>(w)) {
                seen << QStringLiteral("FrmBest");
                w->close();
            } else {
                auto* box = qobject_cast<QMessageBox*>(w);
                seen << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                            (box ? box->text() : QString());
                w->close();
            }
            return;  // one at a time, as they come
        }
    }

    QWidget* main_;
    QTimer timer_;
};

// After the end of a game the player meets its designed box and nothing more: the best ten of a
// Random game, the record entry, the no-record OK. A history that cannot be written adds
// nothing there either; it says so once, when the player next looks at the history.
TEST(HistoryWindow, AGamesEndShowsItsDesignedBoxAndNothingMore) {
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable);
        Window w;
        if (!writable) {
            fs::create_directories(w.home / "data");
            std::ofstream(w.home / "data" / "Tessaron") << "not a folder";
        }
        WindowCounter windows(w.form.get());
        const auto end = [&](const std::vector<QString>& expected) {
            settle(600);
            EXPECT_EQ(windows.seen.join(" | ").toStdString(),
                      QStringList(expected.begin(), expected.end()).join(" | ").toStdString());
            windows.seen.clear();
        };

        w.form->action(MenuId::Start)->trigger();
        w.playGreedy();
        end({"FrmBest"});

        // A mission through 開く...: its best 0 makes every end a record.
        const fs::path file = w.home / "puzzles" / "mission.tsm";
        fs::copy_file(kPack / "3-中級-02.tsm", file);
        windows.path = QString::fromStdString(file.string());
        w.form->action(MenuId::Open)->trigger();
        end({"FrmFile"});
        w.playGreedy();
        end({"FrmEntry record"});

        // A best beyond the greedy game: no record.
        MissionRecord high;
        ASSERT_EQ(readRecord(file.string(), high), "");
        high.best += 100;
        ASSERT_EQ(writeRecord(file.string(), high), "");
        w.form->action(MenuId::Open)->trigger();
        end({"FrmFile"});
        const std::vector<int> moves = w.playGreedy();
        end({"FrmEntry OK"});

        // The review is one step away, for the game just finished.
        EXPECT_EQ(w.troubleMessages(), 0);
        ASSERT_TRUE(w.history->reviewAction()->isEnabled());
        w.history->reviewAction()->trigger();
        ASSERT_TRUE(w.history->reviewWindow());
        EXPECT_EQ(w.history->reviewWindow()->table()->rowCount(), static_cast<int>(moves.size()));
        settle(100);
        if (writable) {
            EXPECT_EQ(windows.seen.join(" | ").toStdString(), "");
        } else {
            ASSERT_EQ(windows.seen.size(), 1);
            EXPECT_TRUE(windows.seen[0].contains(QStringLiteral("履歴"))) << windows.seen[0].toStdString();
        }
        windows.seen.clear();
        w.history->reviewWindow()->close();
        w.history->statsAction()->trigger();
        for (int i = 0; i < 100 && !(w.history->statsWindow() && w.history->statsWindow()->isVisible()); ++i)
            QTest::qWait(20);
        settle(100);
        EXPECT_EQ(windows.seen.join(" | ").toStdString(), "") << "said once";

        // Another puzzle on the board: the ended game is no longer the one to look back on.
        w.openMission("1-入門-01.tsm");
        EXPECT_FALSE(w.history->reviewAvailable());
    }
}

TEST(HistoryWindow, TheDailyPuzzlesGamesAreKeptAsDailyAndItsStreakShows) {
    Window w;
    EntryAnswerer answers;  // also closes the daily result box
    w.openMission("1-入門-01.tsm");
    w.click(solver::greedy(w.game.WorkBoard.cells).moves[0]);
    const CivilDate today = kToday;
    const DailyPuzzle p = makeDailyPuzzle(today);
    QAction* daily = w.form->findChild<QAction*>(QStringLiteral("MnuDaily"));
    ASSERT_TRUE(daily);
    daily->trigger();
    // Made on the worker: the window goes on meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.game.MissionBoard.cells == p.cells; }, 60000));
    for (int c : p.moves) w.click(c);
    settle(300);

    const auto games = w.kept();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].mode, history::Mode::Mission) << "the mission left for the daily puzzle";
    EXPECT_EQ(games[1].mode, history::Mode::Daily);
    EXPECT_EQ(games[1].dailyDate, civilDateText(today));
    EXPECT_EQ(games[1].missionFile, "");
    EXPECT_TRUE(games[1].finished);
    EXPECT_EQ(games[1].score, p.best);
    EXPECT_EQ(games[1].start, p.cells);

    w.history->statsAction()->trigger();
    FrmStats* s = w.history->statsWindow();
    ASSERT_TRUE(s);
    for (int i = 0; i < 250 && !s->isVisible(); ++i) QTest::qWait(20);
    ASSERT_TRUE(s->isVisible());
    EXPECT_TRUE(s->daily()->isVisible());
    EXPECT_EQ(s->daily()->text(), QStringLiteral("今日の問題：1日連続　1日挑戦"));
    EXPECT_TRUE(s->random()->text().contains(QStringLiteral("ﾗﾝﾀﾞﾑ：0ゲーム")))
        << "a daily game is not a Random one";
    w.form->setEnglish(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->daily()->text(), QStringLiteral("Daily puzzle: streak 1, days played 1"));
}

// The daily result box has the review beside its OK: the game just played, on its own board
// started again.
TEST(HistoryWindow, ANewPuzzlesGameIsKeptWithItsGradeAndCountsInTheProgressWindow) {
    Window w;
    EntryAnswerer answers;
    NewPuzzleMenu* puzzles = nullptr;
    for (QObject* o : w.form->findChildren<QObject*>())
        if (auto* m = dynamic_cast<NewPuzzleMenu*>(o)) puzzles = m;
    ASSERT_TRUE(puzzles);
    w.form->action(MenuId::NewGrade1)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return puzzles->on(); }, 60000));
    const DailyPuzzle p = puzzles->session().made.puzzle;
    for (int c : p.moves) w.click(c);
    settle(300);

    const auto games = w.kept();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].mode, history::Mode::New);
    EXPECT_EQ(games[0].grade, 1) << "入門";
    EXPECT_EQ(games[0].target, p.best);
    EXPECT_EQ(games[0].score, p.best);
    EXPECT_TRUE(games[0].finished);
    EXPECT_EQ(games[0].missionFile, "");
    EXPECT_EQ(games[0].start, p.cells);

    w.history->statsAction()->trigger();
    FrmStats* s = w.history->statsWindow();
    ASSERT_TRUE(s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->isVisible(); }, 5000));
    EXPECT_TRUE(s->newPuzzles()->isVisible());
    EXPECT_EQ(s->newPuzzles()->text(), QStringLiteral("新しい問題 入門：1問　解決 1　最長連続 1"));
    w.form->setEnglish(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->newPuzzles()->text(),
              QStringLiteral("New puzzle Beginner: 1 played, 1 solved, best streak 1"));
}

TEST(HistoryWindow, TheDailyResultBoxOpensTheReviewOfTheGameJustPlayed) {
    Window w;
    const DailyPuzzle p = makeDailyPuzzle(kToday);
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || d->objectName() != QStringLiteral("DailyResult")) return;
        if (auto* review = d->findChild<QPushButton*>(QStringLiteral("review"))) review->click();
    });
    answer.start(20);
    w.form->findChild<QAction*>(QStringLiteral("MnuDaily"))->trigger();
    // Made on the worker: the window goes on meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.game.MissionBoard.cells == p.cells; }, 60000));
    for (int c : p.moves) w.click(c);
    FrmReview* r = w.history->reviewWindow();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->table()->rowCount(), static_cast<int>(p.moves.size()));
    EXPECT_EQ(w.game.WorkBoard.cells, p.cells) << "the board starts again first";
    r->close();
}

// Answers every window that comes up, the way a player reading it would; keeps the words of
// each message box.
class BoxAnswerer {
public:
    BoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* e = dynamic_cast<FrmEntry*>(w)) {
                e->TxtName->setText(QStringLiteral("rec"));
                QTest::keyClick(e->TxtName, Qt::Key_Return);
            } else if (auto* box = dynamic_cast<QMessageBox*>(w)) {
                texts << box->text();
                box->accept();
            } else if (w && !dynamic_cast<FrmReview*>(w)) {
                for (auto* l : w->findChildren<QLabel*>()) texts << l->text();
                w->close();  // the best ten, the daily result
            }
        });
        timer_.start(20);
    }
    QStringList texts;

private:
    QTimer timer_;
};

// Plays on from row `row` of the review of the game on hand.
void playOnFrom(Window& w, int row) {
    w.history->reviewAction()->trigger();
    FrmReview* r = w.history->reviewWindow();
    ASSERT_TRUE(r);
    QSignalSpy finished(r, &FrmReview::reviewFinished);
    ASSERT_TRUE(finished.wait(60000));
    r->table()->selectRow(row);
    r->playOnButton()->click();
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.history->reviewWindow());
}

// Practice from the first row of a daily game in progress: the board says it is practice, its
// end shows its score and brings the daily game back where it was; the daily's result and the
// history of the real game are the real game's alone.
TEST(HistoryWindow, PracticeNeverTouchesTheRealGameAndReturnsToIt) {
    Window w;
    BoxAnswerer answers;
    const CivilDate today = kToday;
    const DailyPuzzle p = makeDailyPuzzle(today);
    w.form->findChild<QAction*>(QStringLiteral("MnuDaily"))->trigger();
    // Made on the worker: the window goes on meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.game.MissionBoard.cells == p.cells; }, 60000));
    const std::string caption = w.game.Caption;
    w.click(p.moves[0]);
    const BoardCells inProgress = w.game.WorkBoard.cells;
    const int32_t scoreInProgress = w.game.CurScore;

    playOnFrom(w, 0);
    EXPECT_TRUE(w.history->practice().active()) << "the first row is practice too";
    EXPECT_EQ(w.game.WorkBoard.cells, p.cells);
    EXPECT_EQ(w.game.CurScore, 0);
    auto* target = w.form->findChild<QLabel*>(QStringLiteral("LblTarget"));
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->text(), QStringLiteral("練習中"));
    w.form->action(MenuId::Hint)->trigger();  // help in practice is no help in the real game
    settle(300);
    const std::vector<int> practice = solver::greedy(w.game.WorkBoard.cells).moves;
    int32_t practiceScore = 0;
    {
        BoardCells b = w.game.WorkBoard.cells;
        for (int c : practice) {
            const ClickResult r = ResolveClick(b, c);
            b = r.cells;
            practiceScore += r.points;
        }
    }
    for (int c : practice) w.click(c);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.texts.isEmpty(); }, 5000)) << "the end says so";
    EXPECT_TRUE(answers.texts.join('|').contains(QString::fromStdString(screenScore(practiceScore))))
        << answers.texts.join('|').toStdString();
    answers.texts.clear();
    EXPECT_FALSE(w.history->practice().active());
    EXPECT_EQ(w.game.WorkBoard.cells, inProgress) << "back to the reviewed game";
    EXPECT_EQ(w.game.CurScore, scoreInProgress);
    EXPECT_EQ(w.game.Caption, caption);
    EXPECT_EQ(w.game.Mode, GameMode::Mission);
    EXPECT_FALSE(w.game.NoRecord);
    EXPECT_NE(target->text(), QStringLiteral("練習中"));
    const fs::path results = w.home / "data" / "Tessaron" / "daily.tsv";
    EXPECT_FALSE(fs::exists(results)) << "a practice is no daily result";

    // The real game goes on to its end: one result, the real game's, with no help.
    for (size_t i = 1; i < p.moves.size(); ++i) w.click(p.moves[i]);
    settle(300);
    const auto kept = readDailyResults(results.string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.begin()->second.score, p.best);
    EXPECT_FALSE(kept.begin()->second.hints);

    // By the time each began: the real game first, unless both began in the same second.
    auto games = w.kept();
    ASSERT_EQ(games.size(), 2u);
    if (!games[0].practice) std::swap(games[0], games[1]);
    EXPECT_TRUE(games[0].practice);
    EXPECT_TRUE(games[0].finished);
    EXPECT_EQ(games[0].score, practiceScore);
    EXPECT_FALSE(games[1].practice);
    EXPECT_TRUE(games[1].finished) << "the real game is kept once, whole";
    EXPECT_EQ(games[1].mode, history::Mode::Daily);
    EXPECT_EQ(games[1].clicks.size(), p.moves.size());
    EXPECT_EQ(games[1].score, p.best);
    EXPECT_FALSE(games[1].hintUsed);
}

// After a finished game, practice from a later row: its end shows its score and the puzzle is
// there again, not a new board; the review still looks back on the real game.
TEST(HistoryWindow, PracticeAfterAFinishedGameReturnsToItsPuzzle) {
    Window w;
    BoxAnswerer answers;
    w.game.setRandom(std::make_unique<SystemRandom>(7));
    RandomMake(w.game);
    const BoardCells start = w.game.WorkBoard.cells;
    const std::vector<int> moves = w.playGreedy();
    ASSERT_GE(moves.size(), 3u);
    settle(300);
    answers.texts.clear();
    const auto bestScores = w.game.AppSetting.BestScores;

    playOnFrom(w, 2);
    ASSERT_TRUE(w.history->practice().active());
    for (int c : solver::greedy(w.game.WorkBoard.cells).moves) w.click(c);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.texts.isEmpty(); }, 5000));
    EXPECT_FALSE(w.history->practice().active());
    EXPECT_EQ(w.game.Mode, GameMode::Random);
    EXPECT_EQ(w.game.WorkBoard.cells, start) << "the same board, not a new deal";
    EXPECT_EQ(w.game.CurScore, 0);
    EXPECT_EQ(w.game.AppSetting.BestScores, bestScores) << "no best ten";
    const auto games = w.kept();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_TRUE(games[1].practice);
    ASSERT_TRUE(w.history->log().lastEnded());
    EXPECT_FALSE(w.history->log().lastEnded()->practice) << "the review still has the real game";
    EXPECT_EQ(w.history->log().lastEnded()->start, start);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
