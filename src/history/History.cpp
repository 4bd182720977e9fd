// SPDX-License-Identifier: MIT
#include "history/History.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>

namespace tessaron::history {

namespace fs = std::filesystem;

const char* modeName(Mode m) {
    switch (m) {
        case Mode::Mission: return "mission";
        case Mode::Daily: return "daily";
        case Mode::New: return "new";
        default: return "random";
    }
}

std::optional<Mode> modeFromName(const std::string& name) {
    if (name == "random") return Mode::Random;
    if (name == "mission") return Mode::Mission;
    if (name == "daily") return Mode::Daily;
    if (name == "new") return Mode::New;
    return std::nullopt;
}

bool allowedClickPoints(int64_t points) {
    for (int64_t n = 0; n <= kMostCollisions; ++n)
        if (n * (n + 1) / 2 == points) return true;
    return false;
}

bool allowedScore(int64_t score, bool undoUsed) {
    return score >= 0 && score <= (undoUsed ? int64_t{INT32_MAX} : int64_t{kMostClickPoints});
}

std::string gameWithinRulesSql(int version) {
    // CAST reads 戻す as the reading does: a number, or 0 for anything else.
    const std::string modes =
        version >= 5
            ? "mode IN ('random', 'mission', 'daily') OR (mode = 'new' AND typeof(grade) = 'integer' AND "
              "grade BETWEEN 1 AND 4 AND typeof(target) = 'integer' AND target BETWEEN 0 AND " +
                  std::to_string(INT32_MAX) + ")"
            : "mode IN ('random', 'mission', 'daily')";
    return "(typeof(mode) = 'text' AND (" + modes +
           ") AND typeof(played_at) = 'integer'"
           " AND played_at BETWEEN 0 AND " +
           std::to_string(kLastSecond) +
           " AND typeof(score) = 'integer' AND score BETWEEN 0 AND"
           " CASE WHEN CAST(undo AS INTEGER) <> 0 THEN " +
           std::to_string(INT32_MAX) + " ELSE " + std::to_string(kMostClickPoints) + " END)";
}

std::string clickWithinRulesSql() {
    std::string points;
    for (int n = 0; n <= kMostCollisions; ++n) points += (n ? ", " : "") + std::to_string(n * (n + 1) / 2);
    return "(typeof(cell) = 'integer' AND cell BETWEEN 0 AND 63 AND typeof(points) = 'integer' AND points IN "
           "(" +
           points + "))";
}

std::string databasePathIn(const std::string& dataHome) {
    return dataHome.empty() ? std::string() : dataHome + "/Tessaron/history.sqlite";
}

std::string defaultDatabasePath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return databasePathIn(data);
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return databasePathIn(std::string(home) + "/.local/share");
}

namespace {

// A value for a column: NULL, a whole number or a text.
using Value = std::variant<std::monostate, int64_t, std::string>;

Value textOrNull(bool present, const std::string& text) { return present ? Value(text) : Value(); }

std::string boardText(const std::array<int16_t, 64>& start) {
    std::string board;
    for (size_t i = 0; i < start.size(); ++i) board += (i ? "," : "") + std::to_string(start[i]);
    return board;
}

bool parseBoard(const char* text, std::array<int16_t, 64>& out);

// One column of a game's row, as it reads back: what the row holds there.
class Field {
public:
    Field(const Row& row, int column) : row_(row), column_(column) {}
    int64_t number() const { return row_.integer(column_); }  // as SQLite converts it
    bool flag() const { return number() != 0; }
    bool whole(int64_t& out) const { return row_.integer(column_, out); }
    std::string text() const { return row_.text(column_); }

private:
    const Row& row_;
    int column_;
};

// The columns of the games, in the table's order: each with its declaration, the schema version
// that added it, what a file of an earlier version reads in its place, and how a game goes into
// it and comes back. A reading that gives false leaves the row out: a hand-edited row is never
// trusted, and what no game can have leaves it out. The columns are read in this order (a daily
// date after the mode).
struct Column {
    const char* name;
    const char* type;
    int since;
    const char* before;
    Value (*write)(const GameRecord&);        // nullptr: the store gives it (the id)
    bool (*read)(const Field&, GameRecord&);  // nullptr: kept for the database's own counts
};

// clang-format off
constexpr Column kColumns[] = {
    {"id", "INTEGER PRIMARY KEY", 1, nullptr, nullptr,
     [](const Field& f, GameRecord& g) { g.id = f.number(); return true; }},
    {"mode", "TEXT NOT NULL", 1, nullptr,
     [](const GameRecord& g) { return Value(std::string(modeName(g.mode))); },
     [](const Field& f, GameRecord& g) {
         const auto mode = modeFromName(f.text());
         if (mode) g.mode = *mode;
         return mode.has_value();
     }},
    {"played_at", "INTEGER NOT NULL", 1, nullptr,
     [](const GameRecord& g) { return Value(g.playedAt); },
     [](const Field& f, GameRecord& g) {
         return f.whole(g.playedAt) && g.playedAt >= 0 && g.playedAt <= kLastSecond;
     }},
    {"board", "TEXT NOT NULL", 1, nullptr,
     [](const GameRecord& g) { return Value(boardText(g.start)); },
     [](const Field& f, GameRecord& g) { return parseBoard(f.text().c_str(), g.start); }},
    // Its bound with 戻す unused is checked once 戻す is read.
    {"score", "INTEGER NOT NULL", 1, nullptr,
     [](const GameRecord& g) { return Value(int64_t{g.score}); },
     [](const Field& f, GameRecord& g) {
         int64_t score = 0;
         if (!f.whole(score) || !allowedScore(score, true)) return false;
         g.score = static_cast<int32_t>(score);
         return true;
     }},
    {"hint", "INTEGER NOT NULL", 1, nullptr,
     [](const GameRecord& g) { return Value(int64_t{g.hintUsed}); },
     [](const Field& f, GameRecord& g) { g.hintUsed = f.flag(); return true; }},
    {"undo", "INTEGER NOT NULL", 1, nullptr,
     [](const GameRecord& g) { return Value(int64_t{g.undoUsed}); },
     [](const Field& f, GameRecord& g) { g.undoUsed = f.flag(); return true; }},
    {"solution", "INTEGER NOT NULL", 1, nullptr,
     [](const GameRecord& g) { return Value(int64_t{g.solutionUsed}); },
     [](const Field& f, GameRecord& g) { g.solutionUsed = f.flag(); return true; }},
    {"mission_file", "TEXT", 1, nullptr,
     [](const GameRecord& g) { return textOrNull(g.mode == Mode::Mission, g.missionFile); },
     [](const Field& f, GameRecord& g) { g.missionFile = f.text(); return true; }},
    {"finished", "INTEGER NOT NULL", 1, nullptr,
     [](const GameRecord& g) { return Value(int64_t{g.finished}); },
     [](const Field& f, GameRecord& g) { g.finished = f.flag(); return true; }},
    {"board_code", "TEXT", 2, "NULL",
     [](const GameRecord& g) { return textOrNull(!g.boardCode.empty(), g.boardCode); },
     [](const Field& f, GameRecord& g) { g.boardCode = f.text(); return true; }},
    {"practice", "INTEGER NOT NULL DEFAULT 0", 2, "0",
     [](const GameRecord& g) { return Value(int64_t{g.practice}); },
     [](const Field& f, GameRecord& g) { g.practice = f.flag(); return true; }},
    {"daily_date", "TEXT", 3, "NULL",
     [](const GameRecord& g) { return textOrNull(g.mode == Mode::Daily, g.dailyDate); },
     [](const Field& f, GameRecord& g) {
         if (g.mode == Mode::Daily) g.dailyDate = f.text();
         return true;
     }},
    // The most one click scored, for the progress window's counts (see besideColumns).
    {"most_points", "INTEGER NOT NULL DEFAULT 0", 4, "0",
     [](const GameRecord& g) {
         int32_t most = 0;
         for (const Click& c : g.clicks) most = std::max(most, c.points);
         return Value(int64_t{most});
     },
     nullptr},
    // A new puzzle's grade and its proved best; a row of another mode holds neither.
    {"grade", "INTEGER", 5, "NULL",
     [](const GameRecord& g) { return g.mode == Mode::New ? Value(int64_t{g.grade}) : Value(); },
     [](const Field& f, GameRecord& g) {
         int64_t grade = 0;
         if (g.mode != Mode::New) return true;
         if (!f.whole(grade) || grade < 1 || grade > 4) return false;
         g.grade = static_cast<int>(grade);
         return true;
     }},
    {"target", "INTEGER", 5, "NULL",
     [](const GameRecord& g) { return g.mode == Mode::New ? Value(int64_t{g.target}) : Value(); },
     [](const Field& f, GameRecord& g) {
         int64_t target = 0;
         if (g.mode != Mode::New) return true;
         if (!f.whole(target) || target < 0 || target > INT32_MAX) return false;
         g.target = static_cast<int32_t>(target);
         return true;
     }},
};
// clang-format on
static_assert(std::size(kColumns) > 0 &&
              kColumns[std::size(kColumns) - 1].since == HistoryStore::kSchemaVersion);

// What each version brings beside the columns of the games it adds.
std::string besideColumns(int version) {
    switch (version) {
        case 1:  // the clicks of each game
            return "CREATE TABLE clicks("
                   " game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
                   " seq INTEGER NOT NULL,"
                   " cell INTEGER NOT NULL,"
                   " points INTEGER NOT NULL,"
                   " PRIMARY KEY(game_id, seq)) WITHOUT ROWID;";
        case 2:  // the order by time (the code and practice games are columns)
            return "CREATE INDEX games_by_time ON games(played_at);";
        case 4:
            // The most points of the games already kept (of their clicks within the rules), an
            // index that holds all the progress window counts, so that it reads neither the
            // boards nor the clicks of a long history, and indexes of the rows off the rules, so
            // that finding them costs only what they are.
            return "UPDATE games SET most_points = COALESCE((SELECT MAX(points) FROM clicks WHERE game_id = "
                   "games.id AND " +
                   clickWithinRulesSql() +
                   "), 0);"
                   "CREATE INDEX games_by_mode ON games(mode, played_at, id, finished, practice, solution, "
                   "undo,"
                   " score, most_points, mission_file);"
                   "CREATE INDEX IF NOT EXISTS games_off_the_rules ON games(id) WHERE NOT " +
                   gameWithinRulesSql(4) +
                   ";"
                   "CREATE INDEX IF NOT EXISTS clicks_off_the_rules ON clicks(game_id) WHERE NOT " +
                   clickWithinRulesSql() + ";";
        case 5:
            // The rules now take new puzzles: the index of the rows off them is made again from
            // the same words as the counts, and the new puzzles' counts read one index alone.
            return "DROP INDEX IF EXISTS games_off_the_rules;"
                   "CREATE INDEX games_off_the_rules ON games(id) WHERE NOT " +
                   gameWithinRulesSql(5) +
                   ";"
                   "CREATE INDEX games_new_by_grade ON games(mode, grade, played_at, id, finished, practice, "
                   "solution, undo, score, target);";
        default:  // 3: the daily puzzle's games, mode 'daily', with the date whose puzzle they played
            return {};
    }
}

// The step that brings the schema from the version before `version` to it: version 1 makes the
// games with the columns it had, each later one adds its own.
std::string migrationStep(int version) {
    std::string sql;
    for (const Column& c : kColumns) {
        if (c.since != version) continue;
        const std::string declared = std::string(c.name) + " " + c.type;
        if (version == 1)
            sql += (sql.empty() ? "CREATE TABLE games( " : ", ") + declared;
        else
            sql += "ALTER TABLE games ADD COLUMN " + declared + ";";
    }
    if (version == 1) sql += ");";
    return sql + besideColumns(version);
}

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
    // Without waiting: a pipe in the mark's place would hold the write for good.
    const int fd =
        ::open(markerPath(path).c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        static constexpr char kText[] = "the last open of the history failed; check it at the next\n";
        [[maybe_unused]] const ssize_t n = ::write(fd, kText, sizeof kText - 1);
    }
    ::close(fd);
}

// SQLite would wait for good on a pipe in the history's place, or in its log's, its index's or
// its journal's, when it opens or reads them (and a device is no history): only regular files, or
// none, are let through. Empty when they are fine; otherwise what is wrong.
std::string notRegularFile(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string p = path + suffix;
        struct stat st {};
        if (::lstat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return p + ": not a regular file";
    }
    return {};
}

enum class Owner { Empty, Ours, Foreign };

// Whose file it is: the game's (its mark, or, from before the mark, a schema version with the
// game's tables), an empty one to make a history of, or another program's, never to be changed.
int ownerOf(sqlite3* db, Owner& owner, int& version) {
    // One statement, so one view of the file: another copy may be making it meanwhile.
    int rc = SQLITE_OK;
    Statement q(db,
                "SELECT (SELECT application_id FROM pragma_application_id),"
                " (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_master),"
                " (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('games', 'clicks'))",
                rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(q.st);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    const int64_t mark = sqlite3_column_int64(q.st, 0);
    version = sqlite3_column_int(q.st, 1);
    const int64_t objects = sqlite3_column_int64(q.st, 2);
    const int64_t tables = sqlite3_column_int64(q.st, 3);
    if (mark == kApplicationId)
        owner = Owner::Ours;
    else if (mark == 0 && version == 0 && objects == 0)
        owner = Owner::Empty;
    else if (mark == 0 && version >= 1 && tables == 2)
        owner = Owner::Ours;
    else
        owner = Owner::Foreign;
    return SQLITE_OK;
}

constexpr const char* kForeign = "the file in the history's place is not a Tessaron history";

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
    Owner owner = Owner::Foreign;
    int version = 0;
    rc = ownerOf(db, owner, version);
    if (rc == SQLITE_OK && owner == Owner::Foreign) {
        detail = kForeign;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return SQLITE_ERROR;
    }
    if (rc == SQLITE_OK && version > HistoryStore::kSchemaVersion) {
        detail = "the history was written by a newer Tessaron (schema " + std::to_string(version) + ")";
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return SQLITE_ERROR;
    }
    while (rc == SQLITE_OK && version < HistoryStore::kSchemaVersion)
        rc = sqlite3_exec(db, migrationStep(++version).c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // A history from before the mark gets it now.
        const std::string set = "PRAGMA user_version=" + std::to_string(HistoryStore::kSchemaVersion) +
                                "; PRAGMA application_id=" + std::to_string(kApplicationId);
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
    detail = notRegularFile(path);
    if (!detail.empty()) return SQLITE_ERROR;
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
    // Before anything is written (the log's mode is in the header): another program's file stays
    // exactly as it is.
    Owner owner = Owner::Foreign;
    int version = 0;
    rc = ownerOf(c.db, owner, version);
    if (rc != SQLITE_OK) {
        detail = c.message();
        return rc;
    }
    if (owner == Owner::Foreign) {
        detail = kForeign;
        return SQLITE_ERROR;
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

int bindValue(sqlite3_stmt* st, int slot, const Value& v) {
    if (const auto* n = std::get_if<int64_t>(&v)) return sqlite3_bind_int64(st, slot, *n);
    if (const auto* t = std::get_if<std::string>(&v))
        return sqlite3_bind_text(st, slot, t->c_str(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    return sqlite3_bind_null(st, slot);
}

// The row of a game: every column the game writes, in the list's order.
int insertGameRow(sqlite3* db, const GameRecord& g) {
    std::string names, slots;
    for (const Column& c : kColumns) {
        if (!c.write) continue;
        names += (names.empty() ? "" : ", ") + std::string(c.name);
        slots += slots.empty() ? "?" : ",?";
    }
    int rc = SQLITE_OK;
    Statement ins(db, ("INSERT INTO games(" + names + ") VALUES(" + slots + ")").c_str(), rc);
    int slot = 0;
    for (const Column& c : kColumns)
        if (rc == SQLITE_OK && c.write) rc = bindValue(ins.st, ++slot, c.write(g));
    if (rc == SQLITE_OK) rc = sqlite3_step(ins.st) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    return rc;
}

int insertGame(sqlite3* db, GameRecord& g) {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = insertGameRow(db, g);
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

// A whole number as stored: text or a fraction in its place is no value the game wrote.
bool integerColumn(sqlite3_stmt* st, int col, int64_t& out) {
    if (sqlite3_column_type(st, col) != SQLITE_INTEGER) return false;
    out = sqlite3_column_int64(st, col);
    return true;
}

// The file as an SQLite URI with `query`: its characters that a URI reads otherwise are escaped.
std::string readingUri(const std::string& path, const char* query) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    if (ec) full = path;
    std::string uri = "file://";
    for (const char ch : full.string()) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += ch;
        }
    }
    return uri + "?" + query;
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
int Row::column(std::string_view name) const {
    auto* st = static_cast<sqlite3_stmt*>(st_);
    for (int i = 0, n = sqlite3_column_count(st); i < n; ++i)
        if (const char* c = sqlite3_column_name(st, i); c && name == c) return i;
    return -1;
}
bool Row::integer(int column, int64_t& out) const {
    return integerColumn(static_cast<sqlite3_stmt*>(st_), column, out);
}

StoreStatus HistoryStore::games(std::vector<GameRecord>& out, const GameFilter& filter) {
    out.clear();
    const StoreStatus s = each(
        [&](const GameRecord& g) {
            out.push_back(g);
            return true;
        },
        filter);
    if (s.outcome != Outcome::Kept) out.clear();
    return s;
}

StoreStatus HistoryStore::query(
    const std::function<void(int version, const Query& query, int& leftOut)>& work) {
    std::error_code ec;
    if (fs::symlink_status(path_, ec).type() == fs::file_type::not_found) return {};
    if (std::string why = notRegularFile(path_); !why.empty()) {
        StoreStatus s;
        s.outcome = Outcome::Failed;
        s.detail = std::move(why);
        return s;
    }
    Connection c;
    Owner owner = Owner::Foreign;
    int version = 0;
    // Reading needs no write access: a read-only folder, or a shared index this user cannot
    // open, is read as a file nobody changes (what a log of another copy holds is then not seen).
    int rc = SQLITE_OK;
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        c.close();
        rc = sqlite3_open_v2(readingUri(path_, mode).c_str(), &c.db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(c.db, 1);
            sqlite3_busy_timeout(c.db, busyMs_);
            // One read transaction: every query, and the file's version, see it as it was at the first.
            rc = sqlite3_exec(c.db, "BEGIN", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) rc = ownerOf(c.db, owner, version);
        }
        const int primary = rc & 0xff;
        if (rc == SQLITE_OK || damagedCode(rc) || primary == SQLITE_BUSY || primary == SQLITE_LOCKED) break;
    }
    if (rc != SQLITE_OK) {
        StoreStatus s = trouble(rc, c.message(), path_);
        if (damagedCode(rc)) s.outcome = Outcome::Failed;
        return s;
    }
    if (owner == Owner::Foreign) {
        StoreStatus s;
        s.outcome = Outcome::Failed;
        s.detail = kForeign;
        return s;
    }
    if (owner == Owner::Empty || version == 0) return {};  // a file made but never given a game
    if (version > kSchemaVersion) {
        StoreStatus s;
        s.outcome = Outcome::Failed;
        s.detail = "the history was written by a newer Tessaron (schema " + std::to_string(version) + ")";
        return s;
    }
    int leftOut = 0;
    {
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
        work(version, ask, leftOut);
    }
    if (rc != SQLITE_OK) {
        StoreStatus s = trouble(rc, c.message(), path_);
        if (damagedCode(rc)) s.outcome = Outcome::Failed;
        return s;
    }
    StoreStatus s;
    s.leftOut = leftOut;
    return s;
}

namespace {

// The columns a reading takes from a file of `version`: what a file of an earlier version lacks
// reads as it was before that version (no code, no practice, no daily games).
std::string readColumns(int version) {
    std::string columns;
    for (const Column& c : kColumns) {
        if (!c.read) continue;
        columns += columns.empty() ? "" : ", ";
        columns += version >= c.since ? std::string(c.name) : std::string(c.before) + " AS " + c.name;
    }
    return columns;
}

}  // namespace

StoreStatus HistoryStore::each(const std::function<bool(const GameRecord&)>& visit,
                               const GameFilter& filter) {
    return query([&](int version, const Query& ask, int& leftOut) {
        const std::string columns = readColumns(version);
        // The latest few are found from the newest end, then put back in the order played.
        const std::string sql =
            filter.latest < 0
                ? "SELECT " + columns + " FROM games WHERE played_at >= ?1 ORDER BY played_at, id"
                : "SELECT * FROM (SELECT " + columns +
                      " FROM games WHERE played_at >= ?1 ORDER BY played_at DESC, id DESC LIMIT ?2)"
                      " ORDER BY played_at, id";
        std::vector<int64_t> params{filter.since};
        if (filter.latest >= 0) params.push_back(filter.latest);
        std::vector<int> at;  // each column's number in the answer, found by its name once
        int cellAt = -1, pointsAt = -1;
        ask(sql.c_str(), params, [&](const Row& row) {
            if (at.empty())
                for (const Column& c : kColumns) at.push_back(c.read ? row.column(c.name) : -1);
            GameRecord g;
            bool within = true;
            for (size_t i = 0; within && i < std::size(kColumns); ++i)
                if (kColumns[i].read) within = kColumns[i].read(Field(row, at[i]), g);
            if (!within || !allowedScore(g.score, g.undoUsed)) {
                ++leftOut;
                return true;
            }
            const bool ok = ask(
                "SELECT cell, points FROM clicks WHERE game_id = ? ORDER BY seq", {g.id}, [&](const Row& c) {
                    if (cellAt < 0) cellAt = c.column("cell"), pointsAt = c.column("points");
                    int64_t cell = 0, points = 0;
                    if (!c.integer(cellAt, cell) || cell < 0 || cell > 63 || !c.integer(pointsAt, points) ||
                        !allowedClickPoints(points)) {
                        ++leftOut;
                        return true;
                    }
                    g.clicks.push_back({static_cast<int>(cell), static_cast<int32_t>(points)});
                    return true;
                });
            return ok && visit(g);
        });
    });
}

}  // namespace tessaron::history
