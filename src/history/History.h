// SPDX-License-Identifier: MIT
#pragma once
// The player's history: every game played, kept in an SQLite database in the player's data
// folder. The store opens the file for one piece of work and closes it again, so a file that is
// deleted, replaced, made read-only or damaged between two games is seen at the next one, and
// two running copies meet only inside SQLite's own locking.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaron::history {

enum class Mode { Random, Mission, Daily, New };  // Daily: the puzzle of a date; New: a new puzzle

struct Click {
    int cell = 0;
    int32_t points = 0;  // what the click's chain scored, in hundreds as the score counts
    bool operator==(const Click&) const = default;
};

struct GameRecord {
    int64_t id = 0;  // given by the store
    Mode mode = Mode::Random;
    int64_t playedAt = 0;  // seconds since 1970 (UTC), when the game began
    std::array<int16_t, 64> start{};
    std::string boardCode;  // the start board's code where there is one; empty otherwise
    std::vector<Click> clicks;
    int32_t score = 0;
    bool hintUsed = false;
    bool undoUsed = false;
    bool solutionUsed = false;
    bool practice = false;    // played on from a reviewed position: no record, no best ten
    bool finished = false;    // false: left by a new deal, another file or the end of the program
    std::string missionFile;  // the puzzle file's name (no folder), for missions
    std::string dailyDate;    // YYYY-MM-DD, the date whose puzzle it was, for daily games
    int grade = 0;            // new puzzles: 1 (入門) to 4 (上級); 0 otherwise
    int32_t target = 0;       // new puzzles: the proved best, which solves the puzzle
    bool operator==(const GameRecord&) const = default;
};

// How the last piece of work went.
enum class Outcome {
    Kept,      // done
    SetAside,  // the file was damaged: it was moved aside and a new history begun
    Busy,      // another copy held the database longer than the wait allows
    ReadOnly,  // the file or its folder cannot be written
    Failed,    // anything else (no folder, a full disk, a newer program's file...)
};

struct StoreStatus {
    Outcome outcome = Outcome::Kept;
    std::string detail;     // SQLite's or the system's words, for the message
    std::string asidePath;  // where a damaged file went
    int leftOut = 0;        // rows read that hold what no game can have, left out of the games
};

// Which games a reading takes: those begun at or after `since`, and of them only the `latest`
// most recent (-1: all). They still come oldest first.
struct GameFilter {
    int64_t since = std::numeric_limits<int64_t>::min();
    int64_t latest = -1;
};

// One row of a query's answer, its columns numbered from 0 in the order the query names them.
class Row {
public:
    explicit Row(void* statement) : st_(statement) {}
    int column(std::string_view name) const;  // the number of the column of that name; -1: none
    // The same reads by the column's name (a column the answer does not have reads as NULL).
    int64_t integer(std::string_view name) const { return integer(column(name)); }
    double real(std::string_view name) const { return real(column(name)); }
    std::string text(std::string_view name) const { return text(column(name)); }
    int64_t integer(int column) const;
    bool integer(int column, int64_t& out) const;  // false unless a whole number is stored there
    double real(int column) const;
    bool null(int column) const;
    std::string text(int column) const;  // empty for NULL

private:
    void* st_;
};

// A query with integer parameters bound in order; `row` is called for each row of its answer
// and returns false to stop there. False when the query failed (the reading then reports why).
using Query = std::function<bool(const char* sql, const std::vector<int64_t>& params,
                                 const std::function<bool(const Row&)>& row)>;

// What the rules allow a kept game. Each collision takes one arrow tile off the board for good,
// so 64 tiles make at most 63 in a game, and a chain of n scores n(n+1)/2: 2016 for one click,
// and for a whole game unless 戻す (which leaves the score standing) let chains be played again.
constexpr int kMostCollisions = 63;
constexpr int32_t kMostClickPoints = kMostCollisions * (kMostCollisions + 1) / 2;
bool allowedClickPoints(int64_t points);  // a chain's points: n(n+1)/2 for n from 0 to 63
bool allowedScore(int64_t score, bool undoUsed);
constexpr int64_t kLastSecond = 253'402'300'799;  // 9999-12-31 23:59:59 UTC: no game is played later
// The same rules as SQL conditions, true for a row of games (its board aside) or of clicks that
// a game can have; the indexes of the rows off the rules are made from the same words. A file of
// an earlier schema has no new puzzles, nor their columns.
std::string gameWithinRulesSql(int version);
std::string clickWithinRulesSql();
// The history's mark in its file's header (SQLite's application_id): "Tsrn".
constexpr int32_t kApplicationId = 0x5473726e;

// The history's place in the player's data folder (`dataHome`, e.g. ~/.local/share): the game
// asks its toolkit for the folder, the tools ask the environment. Empty when `dataHome` is.
std::string databasePathIn(const std::string& dataHome);
// In $XDG_DATA_HOME, else in $HOME/.local/share; empty when neither is known.
std::string defaultDatabasePath();

class HistoryStore {
public:
    // The schema this program writes. Version 1 was the first; each later one has a step that
    // brings the one before it up to date.
    static constexpr int kSchemaVersion = 5;

    explicit HistoryStore(std::string path, int busyMilliseconds = 3000);

    // One game, in one transaction; its id is set on success.
    StoreStatus add(GameRecord& game);

    // The games the filter takes (every game by default), oldest first. Rows a hand-edit has
    // made unreadable are left out. A missing file is an empty history and is not created.
    StoreStatus games(std::vector<GameRecord>& out, const GameFilter& filter = {});
    // The same one game at a time, for a history too long to hold: `visit` returns false to
    // stop. Nothing is kept between two games.
    StoreStatus each(const std::function<bool(const GameRecord&)>& visit, const GameFilter& filter = {});
    // Queries read from one moment of the file (what another copy writes meanwhile is not seen
    // half). `work` is told the file's schema version and is not called for a history with no
    // games yet (a missing file, or one made but never given a game); it counts in `leftOut` the
    // rows it found off the rules, for the status.
    StoreStatus query(const std::function<void(int version, const Query& query, int& leftOut)>& work);

    const std::string& path() const { return path_; }

private:
    StoreStatus addOnce(GameRecord& game, int busyMs);

    std::string path_;
    int busyMs_;
};

const char* modeName(Mode m);
std::optional<Mode> modeFromName(const std::string& name);

}  // namespace tessaron::history
