// SPDX-License-Identifier: MIT
#include "history/History.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace tessaron::history {

namespace fs = std::filesystem;

const char* modeName(Mode m) {
    switch (m) {
        case Mode::Mission: return "mission";
        case Mode::Daily: return "daily";
        default: return "random";
    }
}

std::optional<Mode> modeFromName(const std::string& name) {
    if (name == "random") return Mode::Random;
    if (name == "mission") return Mode::Mission;
    if (name == "daily") return Mode::Daily;
    return std::nullopt;
}

std::string defaultDatabasePath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return {};
        base = std::string(home) + "/.local/share";
    }
    return base + "/Tessaron/history.sqlite";
}

namespace {

// Each step brings the schema from the version before it; index 0 makes version 1.
constexpr const char* kMigrations[] = {
    // 1: the games and their clicks.
    "CREATE TABLE games("
    " id INTEGER PRIMARY KEY,"
    " mode TEXT NOT NULL,"
    " played_at INTEGER NOT NULL,"
    " board TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " hint INTEGER NOT NULL,"
    " undo INTEGER NOT NULL,"
    " solution INTEGER NOT NULL,"
    " mission_file TEXT,"
    " finished INTEGER NOT NULL);"
    "CREATE TABLE clicks("
    " game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
    " seq INTEGER NOT NULL,"
    " cell INTEGER NOT NULL,"
    " points INTEGER NOT NULL,"
    " PRIMARY KEY(game_id, seq)) WITHOUT ROWID;",
    // 2: the start board's code, practice games played on from a review, and the order by time.
    "ALTER TABLE games ADD COLUMN board_code TEXT;"
    "ALTER TABLE games ADD COLUMN practice INTEGER NOT NULL DEFAULT 0;"
    "CREATE INDEX games_by_time ON games(played_at);",
    // 3: the daily puzzle's games, mode 'daily', with the date whose puzzle they played.
    "ALTER TABLE games ADD COLUMN daily_date TEXT;",
    // 4: the most one click of each game scored, and an index that holds all the progress window
    // counts, so that it reads neither the boards nor the clicks of a long history.
    "ALTER TABLE games ADD COLUMN most_points INTEGER NOT NULL DEFAULT 0;"
    "UPDATE games SET most_points ="
    " COALESCE((SELECT MAX(points) FROM clicks WHERE game_id = games.id AND points >= 0), 0);"
    "CREATE INDEX games_by_mode ON games(mode, played_at, id, finished, practice, solution, score,"
    " most_points, mission_file);",
};
static_assert(std::size(kMigrations) == HistoryStore::kSchemaVersion);

struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { close(); }
    void close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
    std::string message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement(sqlite3* db, const char* sql, int& rc) { rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(st); }
};

bool damagedCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string folderOf(const std::string& path) {
    const fs::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

StoreStatus trouble(int rc, const std::string& detail, const std::string& path) {
    StoreStatus s;
    s.detail = detail;
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        s.outcome = Outcome::Busy;
    else if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH ||
             (primary == SQLITE_CANTOPEN && ::access(folderOf(path).c_str(), W_OK) != 0 && errno == EACCES))
        s.outcome = Outcome::ReadOnly;
    else
        s.outcome = Outcome::Failed;
    return s;
}

// The single value of a one-row pragma or query; rc reports how it went.
std::string scalar(sqlite3* db, const char* sql, int& rc) {
    Statement q(db, sql, rc);
    if (rc != SQLITE_OK) return {};
    rc = sqlite3_step(q.st);
    std::string v;
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(q.st, 0);
        if (t) v = reinterpret_cast<const char*>(t);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    return v;
}

std::string markerPath(const std::string& path) { return path + "-check"; }

void leaveMarker(const std::string& path) {
    std::ofstream(markerPath(path)) << "the last open of the history failed; check it at the next\n";
}

std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves a damaged file, with its write-ahead log, out of the way under a name no file has.
bool setAside(const std::string& path, std::string& aside) {
    const std::string base = path + ".damaged-" + stamp();
    std::error_code ec;
    aside = base;
    for (int n = 2; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++n) {
        if (n > 99) return false;
        aside = base + "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    if (ec) return false;
    fs::rename(path + "-wal", aside + "-wal", ec);
    fs::remove(path + "-shm", ec);
    return true;
}

int runMigrations(sqlite3* db, std::string& detail) {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // Read inside the write lock: another copy may have brought it up to date meanwhile.
    const std::string v = scalar(db, "PRAGMA user_version", rc);
    int version = 0;
    if (rc == SQLITE_OK) std::from_chars(v.data(), v.data() + v.size(), version);
    if (rc == SQLITE_OK && version > HistoryStore::kSchemaVersion) {
        detail = "the history was written by a newer Tessaron (schema " + v + ")";
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return SQLITE_ERROR;
    }
    for (; rc == SQLITE_OK && version < HistoryStore::kSchemaVersion; ++version)
        rc = sqlite3_exec(db, kMigrations[version], nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        const std::string set = "PRAGMA user_version=" + std::to_string(HistoryStore::kSchemaVersion);
        rc = sqlite3_exec(db, set.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (detail.empty()) detail = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

// Opens the file for writing, made and brought up to date. rc is the SQLite code of what failed.
int openForWriting(Connection& c, const std::string& path, int busyMs, std::string& detail) {
    std::error_code ec;
    fs::create_directories(folderOf(path), ec);
    const bool check = fs::exists(markerPath(path), ec);
    // A link in the history's place is never followed: the player's files stay where they are.
    int rc = sqlite3_open_v2(path.c_str(), &c.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        detail = c.message();
        return rc;
    }
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, busyMs);
    if (sqlite3_db_readonly(c.db, "main") == 1) {
        detail = "the file cannot be written";
        return SQLITE_READONLY;
    }
    // WAL lets a second copy read while one writes; a folder that cannot hold the log keeps
    // the ordinary journal, which is just as safe.
    scalar(c.db, "PRAGMA journal_mode=WAL", rc);
    if (damagedCode(rc) || (rc & 0xff) == SQLITE_BUSY) {
        detail = c.message();
        return rc;
    }
    sqlite3_exec(c.db, "PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (check) {
        const std::string verdict = scalar(c.db, "PRAGMA integrity_check(1)", rc);
        if (rc == SQLITE_OK && verdict != "ok") {
            detail = verdict;
            return SQLITE_CORRUPT;
        }
        if (rc != SQLITE_OK) {
            detail = c.message();
            return rc;
        }
    }
    rc = runMigrations(c.db, detail);
    if (rc == SQLITE_OK && check) fs::remove(markerPath(path), ec);
    return rc;
}

int insertGame(sqlite3* db, GameRecord& g) {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::string board;
    for (size_t i = 0; i < g.start.size(); ++i) board += (i ? "," : "") + std::to_string(g.start[i]);
    {
        Statement ins(db,
                      "INSERT INTO games(mode, played_at, board, board_code, score, hint, undo, solution,"
                      " practice, mission_file, finished, daily_date, most_points)"
                      " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                      rc);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(ins.st, 1, modeName(g.mode), -1, SQLITE_STATIC);
            sqlite3_bind_int64(ins.st, 2, g.playedAt);
            sqlite3_bind_text(ins.st, 3, board.c_str(), -1, SQLITE_TRANSIENT);
            if (g.boardCode.empty())
                sqlite3_bind_null(ins.st, 4);
            else
                sqlite3_bind_text(ins.st, 4, g.boardCode.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(ins.st, 5, g.score);
            sqlite3_bind_int(ins.st, 6, g.hintUsed);
            sqlite3_bind_int(ins.st, 7, g.undoUsed);
            sqlite3_bind_int(ins.st, 8, g.solutionUsed);
            sqlite3_bind_int(ins.st, 9, g.practice);
            if (g.mode == Mode::Mission)
                sqlite3_bind_text(ins.st, 10, g.missionFile.c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(ins.st, 10);
            sqlite3_bind_int(ins.st, 11, g.finished);
            if (g.mode == Mode::Daily)
                sqlite3_bind_text(ins.st, 12, g.dailyDate.c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(ins.st, 12);
            int32_t most = 0;
            for (const Click& c : g.clicks) most = std::max(most, c.points);
            sqlite3_bind_int(ins.st, 13, most);
            rc = sqlite3_step(ins.st) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
        }
    }
    const int64_t id = sqlite3_last_insert_rowid(db);
    if (rc == SQLITE_OK) {
        Statement ins(db, "INSERT INTO clicks(game_id, seq, cell, points) VALUES(?,?,?,?)", rc);
        for (size_t i = 0; rc == SQLITE_OK && i < g.clicks.size(); ++i) {
            sqlite3_reset(ins.st);
            sqlite3_bind_int64(ins.st, 1, id);
            sqlite3_bind_int64(ins.st, 2, static_cast<int64_t>(i));
            sqlite3_bind_int(ins.st, 3, g.clicks[i].cell);
            sqlite3_bind_int(ins.st, 4, g.clicks[i].points);
            rc = sqlite3_step(ins.st) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
    g.id = id;
    return SQLITE_OK;
}

bool parseBoard(const char* text, std::array<int16_t, 64>& out) {
    if (!text) return false;
    const char* p = text;
    const char* end = text + std::strlen(text);
    for (size_t i = 0; i < out.size(); ++i) {
        if (i) {
            if (p == end || *p != ',') return false;
            ++p;
        }
        int v = 0;
        auto [q, ec] = std::from_chars(p, end, v);
        if (ec != std::errc() || v < 0 || v > 24) return false;
        out[i] = static_cast<int16_t>(v);
        p = q;
    }
    return p == end;
}

std::string textColumn(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

HistoryStore::HistoryStore(std::string path, int busyMilliseconds)
    : path_(std::move(path)), busyMs_(busyMilliseconds) {}

StoreStatus HistoryStore::add(GameRecord& game) {
    // SQLite answers "busy" without waiting in a few places (a journal mode change, a lock
    // upgrade that would deadlock, a log another copy is recovering): the whole piece of work
    // is tried again until the wait allowed is over.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyMs_);
    for (;;) {
        // Each try waits only for what is left of the whole wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        StoreStatus s = addOnce(game, std::max<int>(1, static_cast<int>(left.count())));
        if (s.outcome != Outcome::Busy || std::chrono::steady_clock::now() >= until) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

StoreStatus HistoryStore::addOnce(GameRecord& game, int busyMs) {
    StoreStatus aside;
    for (int attempt = 0; attempt < 2; ++attempt) {
        Connection c;
        std::string detail;
        int rc = openForWriting(c, path_, busyMs, detail);
        if (rc == SQLITE_OK) {
            rc = insertGame(c.db, game);
            if (rc != SQLITE_OK) detail = c.message();
        }
        if (rc == SQLITE_OK) return aside;
        c.close();
        leaveMarker(path_);
        if (!damagedCode(rc) || attempt > 0) {
            StoreStatus s = trouble(rc, detail, path_);
            if (damagedCode(rc)) s.outcome = Outcome::Failed;
            return s;
        }
        // Damaged: keep what can be kept of it aside, for the player or a repair, and begin anew.
        aside.outcome = Outcome::SetAside;
        aside.detail = detail;
        if (!setAside(path_, aside.asidePath)) {
            StoreStatus s;
            s.outcome = Outcome::Failed;
            s.detail = detail;
            return s;
        }
        std::error_code ec;
        fs::remove(markerPath(path_), ec);
    }
    return aside;
}

int64_t Row::integer(int column) const {
    return sqlite3_column_int64(static_cast<sqlite3_stmt*>(st_), column);
}
double Row::real(int column) const { return sqlite3_column_double(static_cast<sqlite3_stmt*>(st_), column); }
bool Row::null(int column) const {
    return sqlite3_column_type(static_cast<sqlite3_stmt*>(st_), column) == SQLITE_NULL;
}
std::string Row::text(int column) const { return textColumn(static_cast<sqlite3_stmt*>(st_), column); }

StoreStatus HistoryStore::games(std::vector<GameRecord>& out) {
    out.clear();
    const StoreStatus s = each([&](const GameRecord& g) {
        out.push_back(g);
        return true;
    });
    if (s.outcome != Outcome::Kept) out.clear();
    return s;
}

StoreStatus HistoryStore::query(const std::function<void(int version, const Query& query)>& work) {
    std::error_code ec;
    if (fs::symlink_status(path_, ec).type() == fs::file_type::not_found) return {};
    Connection c;
    int rc = sqlite3_open_v2(path_.c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(c.db, 1);
        sqlite3_busy_timeout(c.db, busyMs_);
        // One read transaction: every query sees the file as it was at the first.
        rc = sqlite3_exec(c.db, "BEGIN", nullptr, nullptr, nullptr);
    }
    int version = 0;
    if (rc == SQLITE_OK) {
        const std::string v = scalar(c.db, "PRAGMA user_version", rc);
        std::from_chars(v.data(), v.data() + v.size(), version);
    }
    if (rc == SQLITE_OK && version > kSchemaVersion) {
        StoreStatus s;
        s.outcome = Outcome::Failed;
        s.detail = "the history was written by a newer Tessaron (schema " + std::to_string(version) + ")";
        return s;
    }
    if (rc == SQLITE_OK && version > 0) {
        // A query asked again (the clicks of each game in turn) is made once and used again.
        struct Made {
            std::unique_ptr<Statement> q;
            bool running = false;
        };
        std::map<std::string, Made> made;
        const Query ask = [&](const char* sql, const std::vector<int64_t>& params,
                              const std::function<bool(const Row&)>& row) {
            if (rc != SQLITE_OK) return false;
            Made& m = made[sql];
            std::unique_ptr<Statement> fresh;
            Statement* q = m.q.get();
            if (!q || m.running) {
                fresh = std::make_unique<Statement>(c.db, sql, rc);
                if (rc != SQLITE_OK) return false;
                q = fresh.get();
            }
            const bool mine = !fresh;
            if (mine) m.running = true;
            for (size_t i = 0; rc == SQLITE_OK && i < params.size(); ++i)
                rc = sqlite3_bind_int64(q->st, static_cast<int>(i) + 1, params[i]);
            while (rc == SQLITE_OK) {
                const int step = sqlite3_step(q->st);
                if (step == SQLITE_DONE) break;
                if (step != SQLITE_ROW) {
                    rc = step;
                    break;
                }
                if (row && !row(Row(q->st))) break;
            }
            sqlite3_reset(q->st);
            if (mine)
                m.running = false;
            else if (!m.q)
                m.q = std::move(fresh);
            return rc == SQLITE_OK;
        };
        work(version, ask);
    }
    if (rc != SQLITE_OK) {
        StoreStatus s = trouble(rc, c.message(), path_);
        if (damagedCode(rc)) s.outcome = Outcome::Failed;
        return s;
    }
    return {};
}

StoreStatus HistoryStore::each(const std::function<bool(const GameRecord&)>& visit,
                               const GameFilter& filter) {
    return query([&](int version, const Query& ask) {
        // What a file of an earlier version lacks reads as it was before that version: no code, no
        // practice, no daily games.
        const std::string columns =
            version >= 3   ? "id, mode, played_at, board, score, hint, undo, solution, mission_file,"
                             " finished, board_code, practice, daily_date"
            : version == 2 ? "id, mode, played_at, board, score, hint, undo, solution, mission_file,"
                             " finished, board_code, practice, NULL"
                           : "id, mode, played_at, board, score, hint, undo, solution, mission_file,"
                             " finished, NULL, 0, NULL";
        // The latest few are found from the newest end, then put back in the order played.
        const std::string sql =
            filter.latest < 0
                ? "SELECT " + columns + " FROM games WHERE played_at >= ?1 ORDER BY played_at, id"
                : "SELECT * FROM (SELECT " + columns +
                      " FROM games WHERE played_at >= ?1 ORDER BY played_at DESC, id DESC LIMIT ?2)"
                      " ORDER BY played_at, id";
        std::vector<int64_t> params{filter.since};
        if (filter.latest >= 0) params.push_back(filter.latest);
        ask(sql.c_str(), params, [&](const Row& row) {
            GameRecord g;
            g.id = row.integer(0);
            const auto mode = modeFromName(row.text(1));
            if (!mode || !parseBoard(row.text(3).c_str(), g.start)) return true;
            g.mode = *mode;
            g.playedAt = row.integer(2);
            g.score = static_cast<int32_t>(row.integer(4));
            g.hintUsed = row.integer(5) != 0;
            g.undoUsed = row.integer(6) != 0;
            g.solutionUsed = row.integer(7) != 0;
            g.missionFile = row.text(8);
            g.finished = row.integer(9) != 0;
            g.boardCode = row.text(10);
            g.practice = row.integer(11) != 0;
            if (g.mode == Mode::Daily) g.dailyDate = row.text(12);
            const bool ok = ask(
                "SELECT cell, points FROM clicks WHERE game_id = ? ORDER BY seq", {g.id}, [&](const Row& c) {
                    const int64_t cell = c.integer(0);
                    if (cell >= 0 && cell <= 63)
                        g.clicks.push_back({static_cast<int>(cell), static_cast<int32_t>(c.integer(1))});
                    return true;
                });
            return ok && visit(g);
        });
    });
}

}  // namespace tessaron::history
