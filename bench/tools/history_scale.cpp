// SPDX-License-Identifier: MIT
// A player's history of many games, and what "成績" costs on it. Builds a history of GAMES games
// straight through SQLite (Random games mostly, some missions and daily games, a dozen clicks
// each), unless FOLDER already holds one of that many, then opens the main window as the program
// puts it together on it and measures:
//   open     from the menu entry to the window shown and painted
//   repaint  the charts drawn again, the median of ten
//   memory   the resident set before, at its highest while the window is open, and after it
//            has closed, in MB
//
//   bench_history_scale GAMES FOLDER
// (QT_QPA_PLATFORM=offscreen unless a display is wanted.) The history is FOLDER/Tessaron/history.sqlite;
// `tessaron-cli history --db` reads the same file.
#include <sqlite3.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/HistoryWiring.h"
#include "app/MainWindowWiring.h"
#include "forms/Form1.h"
#include "forms/FrmStats.h"
#include "history/History.h"
#include "support/SilentChannels.h"

using namespace tessaron;
namespace fs = std::filesystem;

namespace {

double statusMb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string k = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(k, 0) == 0) return std::strtod(line.c_str() + k.size(), nullptr) / 1024.0;
    return 0;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

int64_t countGames(const std::string& db) {
    sqlite3* c = nullptr;
    int64_t n = -1;
    if (sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(c, "SELECT COUNT(*) FROM games", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(c);
    return n;
}

bool check(int rc, sqlite3* c) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(c));
    return false;
}

// The schema is the program's own: its first game is kept through the store, the rest are
// written beside it with the columns that schema has.
bool build(const std::string& db, int64_t games) {
    fs::remove(db);
    fs::remove(db + "-wal");
    fs::remove(db + "-shm");
    history::GameRecord first;
    first.finished = true;
    history::HistoryStore store(db);
    if (store.add(first).outcome != history::Outcome::Kept) return false;
    sqlite3* c = nullptr;
    if (!check(sqlite3_open(db.c_str(), &c), c)) return false;
    sqlite3_exec(c, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    bool mostPoints = false;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c, "SELECT 1 FROM pragma_table_info('games') WHERE name = 'most_points'", -1, &st,
                           nullptr);
        mostPoints = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
    }
    sqlite3_stmt* game = nullptr;
    sqlite3_stmt* click = nullptr;
    const std::string ins =
        std::string(
            "INSERT INTO games(mode, played_at, board, board_code, score, hint, undo, solution,"
            " practice, mission_file, finished, daily_date") +
        (mostPoints ? ", most_points) VALUES(?,?,?,?,?,0,0,0,0,?,?,?,?)"
                    : ") VALUES(?,?,?,?,?,0,0,0,0,?,?,?)");
    if (!check(sqlite3_prepare_v2(c, ins.c_str(), -1, &game, nullptr), c) ||
        !check(sqlite3_prepare_v2(c, "INSERT INTO clicks(game_id, seq, cell, points) VALUES(?,?,?,?)", -1,
                                  &click, nullptr),
               c))
        return false;
    std::mt19937_64 rng(20270104);
    auto below = [&](uint64_t n) { return static_cast<int64_t>(((rng() >> 32) * n) >> 32); };
    int64_t at = 1'600'000'000;
    for (int64_t i = 1; i < games; ++i) {
        std::string board;
        for (int cell = 0; cell < 64; ++cell) board += (cell ? "," : "") + std::to_string(below(18));
        const int64_t kind = below(20);
        const char* mode = kind < 17 ? "random" : kind < 19 ? "mission" : "daily";
        at += 60 + below(600);
        const int nClicks = 6 + static_cast<int>(below(14));
        int32_t score = 0, most = 0;
        std::vector<int32_t> points;
        for (int k = 0; k < nClicks; ++k) {
            const int64_t n = below(9);
            points.push_back(static_cast<int32_t>(n * (n + 1) / 2));
            score += points.back();
            most = std::max(most, points.back());
        }
        sqlite3_reset(game);
        sqlite3_bind_text(game, 1, mode, -1, SQLITE_STATIC);
        sqlite3_bind_int64(game, 2, at);
        sqlite3_bind_text(game, 3, board.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_null(game, 4);
        sqlite3_bind_int(game, 5, score);
        const std::string file = "1-入門-0" + std::to_string(1 + below(9)) + ".tsm";
        if (mode[0] == 'm')
            sqlite3_bind_text(game, 6, file.c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(game, 6);
        sqlite3_bind_int(game, 7, below(10) != 0);
        if (mode[0] == 'd')
            sqlite3_bind_text(game, 8, "2026-12-21", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(game, 8);
        if (mostPoints) sqlite3_bind_int(game, 9, most);
        if (!check(sqlite3_step(game), c)) return false;
        const int64_t id = sqlite3_last_insert_rowid(c);
        for (int k = 0; k < nClicks; ++k) {
            sqlite3_reset(click);
            sqlite3_bind_int64(click, 1, id);
            sqlite3_bind_int(click, 2, k);
            sqlite3_bind_int64(click, 3, below(64));
            sqlite3_bind_int(click, 4, points[static_cast<size_t>(k)]);
            if (!check(sqlite3_step(click), c)) return false;
        }
    }
    sqlite3_finalize(game);
    sqlite3_finalize(click);
    const bool ok = check(sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr), c);
    sqlite3_exec(c, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(c);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_history_scale GAMES FOLDER\n");
        return 2;
    }
    const int64_t n = std::atoll(argv[1]);
    const fs::path folder = fs::absolute(argv[2]);
    fs::create_directories(folder / "Tessaron");
    const std::string db = (folder / "Tessaron" / "history.sqlite").string();
    if (countGames(db) != n) {
        QElapsedTimer t;
        t.start();
        if (!build(db, n)) return 1;
        std::printf("built %lld games in %.1f s (%.0f MB)\n", static_cast<long long>(n), t.elapsed() / 1000.0,
                    static_cast<double>(fs::file_size(db)) / 1048576.0);
    }
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder.string()));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Game game;
    SilentChannels sound;
    auto form = std::make_unique<Form1>(game, sound);
    form->setAppPath(QString::fromStdString(
        (fs::canonical("/proc/self/exe").parent_path().parent_path().parent_path() / "src" / "app")
            .string()));
    installMainWindow(*form);
    form->show();
    QTest::qWait(200);
    auto* history = form->findChild<HistoryWiring*>();
    const double before = statusMb("VmRSS");
    resetPeak();

    QElapsedTimer t;
    t.start();
    history->statsAction()->trigger();
    FrmStats* s = history->statsWindow();
    while (!s->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    s->repaint();
    const double open = t.elapsed();
    std::vector<double> paints;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer p;
        p.start();
        s->charts()->repaint();
        paints.push_back(static_cast<double>(p.nsecsElapsed()) / 1e6);
    }
    std::sort(paints.begin(), paints.end());
    const double open_peak = statusMb("VmHWM");
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(300);
    history->keeper().flush();
    const double after = statusMb("VmRSS");
    std::printf(
        "%lld games: open %.0f ms, repaint %.1f ms (median of 10), RSS %.1f MB before, %.1f MB peak "
        "(+%.1f), %.1f MB after closing (+%.1f)\n",
        static_cast<long long>(n), open, paints[paints.size() / 2], before, open_peak, open_peak - before,
        after, after - before);
    return 0;
}
