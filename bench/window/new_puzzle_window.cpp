// SPDX-License-Identifier: MIT
// How long the window's thread is held while proved boards are made: the main window, composed
// as the program composes it, deals new puzzles of every grade (each grade's first ask waits for
// the worker, then "次の問題" takes the ones made ahead) and opens the daily puzzle of a week of
// days (and the slowest kind of day), while a timer on the window's thread notes the longest gap between its
// ticks. Beside it, the time the longest of those days takes to make, which the window used to wait for.
//
//   QT_QPA_PLATFORM=offscreen build/bench/new_puzzle_window [--rounds=N]    (5 by default)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "app/DailyWiring.h"
#include "app/MainMenu.h"
#include "app/MainWindowWiring.h"
#include "app/NewPuzzleWiring.h"
#include "forms/Form1.h"
#include "support/SilentChannels.h"

using namespace tessaron;

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    int rounds = 5;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[i] + 9));
    QApplication app(argc, argv);
    Game game;
    SilentChannels sound;
    Form1 form(game, sound);
    installMainWindow(form);
    form.show();
    MainMenu& menu = MainMenu::of(form);
    NewPuzzleMenu* made = menu.newPuzzles;
    DailyMenu* daily = menu.daily;

    // The window's thread, as a player feels it: the longest time between two ticks of 5 ms.
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.elapsed(), longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    qint64 longestCall = 0;
    const auto call = [&](auto&& f) {
        const qint64 t0 = clock.elapsed();
        f();
        longestCall = std::max(longestCall, clock.elapsed() - t0);
    };
    const auto waitForBoard = [&] { (void)QTest::qWaitFor([&] { return !made->waiting(); }, 120000); };

    const MenuId grades[kGradeCount] = {MenuId::NewGrade1, MenuId::NewGrade2, MenuId::NewGrade3,
                                        MenuId::NewGrade4};
    int instant = 0, asked = 0;
    for (int g = 0; g < kGradeCount; ++g) {
        call([&] { form.action(grades[g])->trigger(); });
        waitForBoard();
        for (int r = 0; r < rounds; ++r) {
            // A player looks at the board a while before going on.
            (void)QTest::qWaitFor([&] { return made->maker().madeAhead(g); }, 120000);
            QTest::qWait(20);
            ++asked;
            call([&] { form.action(MenuId::Next)->trigger(); });
            if (!made->waiting()) ++instant;
            waitForBoard();
        }
    }
    // A week, and a Sunday whose search finds nothing and takes a reserve board: the longest kind.
    const CivilDate week[] = {{2027, 1, 4}, {2027, 1, 5}, {2027, 1, 6},  {2027, 1, 7},
                              {2027, 1, 8}, {2027, 1, 9}, {2027, 1, 10}, {2027, 8, 29}};
    double slowestDay = 0;
    for (const CivilDate& d : week) {
        call([&] { daily->openDate(d); });
        waitForBoard();
        const auto t0 = std::chrono::steady_clock::now();
        makeDailyPuzzle(d);
        slowestDay = std::max(slowestDay,
                              std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::printf(
        "window thread: longest gap between ticks %lld ms, longest menu command %lld ms (goal: under 100)\n",
        static_cast<long long>(longest), static_cast<long long>(longestCall));
    std::printf("次の問題 handed over at once: %d of %d\n", instant, asked);
    std::printf("the week's slowest daily board takes %.0f ms to make (on the worker now)\n",
                slowestDay * 1000);
    return 0;
}
