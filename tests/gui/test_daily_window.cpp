// SPDX-License-Identifier: MIT
// The daily puzzle on the main window: 今日の問題 opens the day's board with its target, a
// finished game shows its result and share line, the result is kept, and the calendar lists it
// after a restart and opens past dates only.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/AssistWiring.h"
#include "app/DailyWiring.h"
#include "app/MainMenu.h"
#include "app/MainWindowWiring.h"
#include "app/MissionTarget.h"
#include "app/RecordsWiring.h"
#include "engine/BoardCode.h"
#include "engine/GameLink.h"
#include "form1_fixture.h"
#include "solver/Solver.h"

using namespace tessaron;
using tessaron::testing::Form1Fixture;

namespace {

constexpr CivilDate kToday{2026, 12, 21};

// Answers the next modal dialog with `act`, whenever it comes.
void onNextDialog(std::function<void(QDialog*)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        poll->stop();
        poll->deleteLater();
        act(d);
    });
    poll->start(20);
}

// The rows 過去の問題 lists; with `open`, the row of that index is opened, else none.
QStringList calendarRows(DailyMenu& daily, int open = -1) {
    QStringList rows;
    onNextDialog([&](QDialog* d) {
        auto* list = d->findChild<QListWidget*>(QStringLiteral("dates"));
        for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
        if (open < 0) {
            d->reject();
            return;
        }
        list->setCurrentRow(open);
        d->accept();
    });
    daily.showCalendar();
    return rows;
}

}  // namespace

TEST(DailyWindow, TodaysPuzzleShowsItsTargetAndKeepsTheFirstResult) {
    QTemporaryDir tmp;
    const QString results = tmp.path() + "/Tessaron/daily.tsv";
    Form1Fixture f;
    f.game.AppSetting.Interval = 10;
    f.form->applyAppSetting();
    installRecords(f.game, f.form.get(), f.form->action(MenuId::Best));
    DailyMenu* daily = installDaily(
        *f.form, [] { return kToday; }, results);
    f.form->show();

    daily->todayEntry->trigger();
    const DailyPuzzle p = makeDailyPuzzle(kToday);
    EXPECT_EQ(f.game.MissionBoard.cells, p.cells);
    EXPECT_EQ(f.form->windowTitle(), "Tessaron - 2026-12-21 入門");
    EXPECT_EQ(f.game.HighScoreText, screenScore(p.best));

    // The best game, clicked; the end shows the result box.
    QString share, text, copied;
    onNextDialog([&](QDialog* d) {
        share = d->findChild<QLineEdit*>(QStringLiteral("share"))->text();
        for (auto* l : d->findChildren<QLabel*>()) text += l->text();
        d->findChild<QPushButton*>(QStringLiteral("copy"))->click();
        copied = d->findChild<QLabel*>(QStringLiteral("notice"))->text();
        d->accept();
    });
    for (int m : p.moves) {
        f.click(m);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.game.PlayState == PlayPhase::Ready; }, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !share.isEmpty(); }, 5000));
    const std::string expected =
        "Tessaron 2026-12-21 入門 " + screenScore(p.best) + " / " + screenScore(p.best) + " ★";
    EXPECT_EQ(share.toStdString(), expected);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
    EXPECT_EQ(copied, QStringLiteral("ｺﾋﾟｰしました"));
    EXPECT_FALSE(text.contains(QLatin1Char(','))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(screenScore(p.best))));
    // The board starts again, still today's.
    EXPECT_EQ(f.game.ShowBoard.cells, p.cells);

    // Kept in the data folder.
    const auto kept = readDailyResults(results.toStdString());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.at("2026-12-21").score, p.best);
    EXPECT_EQ(kept.at("2026-12-21").playedOn, "2026-12-21");

    // After a restart the calendar lists it, newest first, and opens a past date.
    Form1Fixture g2;
    installRecords(g2.game, g2.form.get(), g2.form->action(MenuId::Best));
    DailyMenu* again = installDaily(
        *g2.form,
        [] {
            return CivilDate{2026, 12, 23};
        },
        results);
    const QStringList rows = calendarRows(*again, 2);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("2026-12-23")));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("2026-12-21")));
    EXPECT_TRUE(
        rows[2].contains(QString::fromStdString(screenScore(p.best) + " / " + screenScore(p.best) + " ★")))
        << rows[2].toStdString();
    EXPECT_EQ(g2.game.MissionBoard.cells, p.cells);
    EXPECT_EQ(g2.form->windowTitle(), "Tessaron - 2026-12-21 入門");
    // A day still to come is never opened.
    const auto before = g2.game.MissionBoard.cells;
    again->openDate({2026, 12, 24});
    EXPECT_EQ(g2.game.MissionBoard.cells, before);
}

// The result box copies the game just played as a link, and the share text carries it only when
// the player ticks the box for it.
TEST(DailyWindow, TheResultBoxCopiesTheGameAndMaySayItsLink) {
    constexpr CivilDate day{2026, 12, 22};
    Form1Fixture f;
    installMainWindow(*f.form, [day] { return day; });
    f.game.AppSetting.Interval = 10;
    f.form->applyAppSetting();
    f.form->show();
    MainMenu::of(*f.form).daily->todayEntry->trigger();
    const DailyPuzzle p = makeDailyPuzzle(day);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.game.MissionBoard.cells == p.cells; }, 10000));
    const QString link = QString::fromStdString(encodeGameLink(p.cells, p.moves));
    ASSERT_FALSE(link.isEmpty());
    QString plain, gameCopied, withLink, shareCopied;
    bool tickedAtFirst = true, tickShown = false;
    onNextDialog([&](QDialog* d) {
        auto* line = d->findChild<QLineEdit*>(QStringLiteral("share"));
        auto* tick = d->findChild<QCheckBox*>(QStringLiteral("withLink"));
        plain = line->text();
        tickedAtFirst = tick->isChecked();
        tickShown = tick->isVisible();
        d->findChild<QPushButton*>(QStringLiteral("copyGame"))->click();
        gameCopied = QGuiApplication::clipboard()->text();
        tick->setChecked(true);
        withLink = line->text();
        d->findChild<QPushButton*>(QStringLiteral("copy"))->click();
        shareCopied = QGuiApplication::clipboard()->text();
        d->accept();
    });
    for (int m : p.moves) {
        f.click(m);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.game.PlayState == PlayPhase::Ready; }, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plain.isEmpty(); }, 5000));
    EXPECT_FALSE(tickedAtFirst);
    EXPECT_TRUE(tickShown);
    EXPECT_FALSE(plain.contains(QStringLiteral("tessaron:"))) << plain.toStdString();
    EXPECT_EQ(gameCopied, link);
    EXPECT_EQ(withLink, plain + QStringLiteral(" ") + link);
    EXPECT_EQ(shareCopied, withLink);
}

// The calendar shows a kept result as it was kept: the grade it was played at, and a word when
// other rules than today's dealt its board.
TEST(DailyWindow, TheCalendarShowsKeptResultsAsKept) {
    QTemporaryDir tmp;
    const QString results = tmp.path() + "/daily.tsv";
    std::ofstream(results.toStdString(), std::ios::binary)
        << "2026-12-22\t3\t5\t7\t0\t0\t2026-12-22T08:00:00\t2026-12-22\t-\t" << kDailyRules + 1 << "\n"
        << "2026-12-21\t0\t5\t7\t0\t0\t2026-12-21T08:00:00\t2026-12-21\t-\t" << kDailyRules << "\n";
    Form1Fixture f;
    DailyMenu* daily = installDaily(
        *f.form,
        [] {
            return CivilDate{2026, 12, 22};
        },
        results);
    const QStringList rows = calendarRows(*daily);
    ASSERT_GE(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("2026-12-22  上級"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("（前の規則の盤）"))) << rows[0].toStdString();
    EXPECT_FALSE(rows[1].contains(QStringLiteral("規則"))) << rows[1].toStdString();
}

TEST(DailyWindow, AHintIsMarkedAndAnotherBoardEndsTheSession) {
    QTemporaryDir tmp;
    const QString results = tmp.path() + "/daily.tsv";
    Form1Fixture f;
    installRecords(f.game, f.form.get(), f.form->action(MenuId::Best));
    DailyMenu* daily = installDaily(
        *f.form, [] { return kToday; }, results);
    daily->openDate(kToday);
    EXPECT_TRUE(DailySessionOn(f.game, daily->session()));
    f.form->action(MenuId::Hint)->trigger();
    EXPECT_TRUE(daily->session().hints);
    RandomMake(f.game);
    EXPECT_FALSE(DailySessionOn(f.game, daily->session()));
}

// The target reads as a target, as a mission's does: the word beside the designed HIGH line.
TEST(DailyWindow, TheTargetShowsWithItsWordBesideTheHighScore) {
    QTemporaryDir tmp;
    Form1Fixture f;
    installRecords(f.game, f.form.get(), f.form->action(MenuId::Best));
    auto* target = new MissionTarget(*f.form, [] { return QString(); });
    DailyMenu* daily = installDaily(
        *f.form, [] { return kToday; }, tmp.path() + "/daily.tsv");
    target->followDaily(*daily);
    f.form->show();
    EXPECT_FALSE(target->label()->isVisible());
    daily->openDate({2026, 12, 20});
    const DailyPuzzle p = makeDailyPuzzle({2026, 12, 20});
    ASSERT_TRUE(target->label()->isVisible());
    EXPECT_EQ(target->label()->text().toStdString(), "目標 " + screenScore(p.best));
    EXPECT_EQ(f.game.HighScoreText, screenScore(p.best)) << "the designed line stays";
    f.form->setEnglish(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(target->label()->text().toStdString(), "Target " + screenScore(p.best));
    RandomMake(f.game);
    EXPECT_FALSE(target->label()->isVisible());
}

// A game the solution played ends in the result box too, which says it is not kept.
TEST(DailyWindow, ASolvedGameSaysItIsNotKept) {
    QTemporaryDir tmp;
    const QString results = tmp.path() + "/daily.tsv";
    Form1Fixture f;
    f.game.AppSetting.Interval = 5;
    f.form->applyAppSetting();
    installRecords(f.game, f.form.get(), f.form->action(MenuId::Best));
    installAssist(*f.form);
    DailyMenu* daily = installDaily(
        *f.form, [] { return kToday; }, results);
    f.form->show();
    daily->openToday();
    const DailyPuzzle p = makeDailyPuzzle(kToday);
    QString text;
    bool shareShown = true;
    onNextDialog([&](QDialog* d) {
        for (auto* l : d->findChildren<QLabel*>()) text += l->text();
        shareShown = d->findChild<QLineEdit*>(QStringLiteral("share"))->isVisible();
        d->accept();
    });
    f.form->action(MenuId::Solution)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 20000)) << "the end says something";
    EXPECT_TRUE(text.contains(QStringLiteral("解答を使ったので、この回は記録しません。")))
        << text.toStdString();
    EXPECT_FALSE(shareShown);
    EXPECT_TRUE(readDailyResults(results.toStdString()).empty());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return f.game.ShowBoard.cells == p.cells && f.game.CurScore == 0; }, 5000))
        << "the puzzle starts again";
    EXPECT_FALSE(f.game.NoRecord);
    EXPECT_TRUE(DailySessionOn(f.game, daily->session()));
}

// A full disk at the end of the day's game: the box says the result could not be saved, and the
// result is held, so that a second try of the day does not take its place, and written once
// there is room.
TEST(DailyWindow, AResultTheDiskHasNoRoomForIsSaidHeldAndWrittenLater) {
    QTemporaryDir tmp;
    const QString results = tmp.path() + "/daily.tsv";
    Form1Fixture f;
    f.game.AppSetting.Interval = 10;
    f.form->applyAppSetting();
    installRecords(f.game, f.form.get(), f.form->action(MenuId::Best));
    DailyMenu* daily = installDaily(
        *f.form, [] { return kToday; }, results);
    f.form->show();
    const DailyPuzzle p = makeDailyPuzzle(kToday);
    const auto play = [&](const std::vector<int>& moves) {
        QString text;
        bool shown = false;
        onNextDialog([&](QDialog* d) {
            for (auto* l : d->findChildren<QLabel*>()) text += l->text();
            shown = true;
            d->accept();
        });
        daily->openToday();
        for (int m : moves) {
            f.click(m);
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.game.PlayState == PlayPhase::Ready; }, 5000));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 5000));
        return text;
    };

    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    rlimit none = was;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    const QString full = play(p.moves);
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(full.contains(QStringLiteral("保存できませんでした"))) << full.toStdString();
    EXPECT_FALSE(std::filesystem::exists(results.toStdString()));
    ASSERT_EQ(daily->results().count("2026-12-21"), 1u);

    // A worse game of the day, with room again: the held result stays the day's and is written.
    const QString again = play(solver::greedy(p.cells).moves);
    EXPECT_TRUE(again.contains(QStringLiteral("この日の記録は最初の結果です"))) << again.toStdString();
    const auto kept = readDailyResults(results.toStdString());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.at("2026-12-21").score, p.best);
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
