// SPDX-License-Identifier: MIT
#pragma once
// The player's history: every game played, kept in an SQLite database in the player's data
// folder. The store opens the file for one piece of work and closes it again, so a file that is
// deleted, replaced, made read-only or damaged between two games is seen at the next one, and
// two running copies meet only inside SQLite's own locking.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaron::history {

enum class Mode { Random, Mission, Daily };  // Daily: the puzzle of a date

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

// What the rules allow a kept game. Each collision takes one arrow tile off the board for good,
// so 64 tiles make at most 63 in a game, and a chain of n scores n(n+1)/2: 2016 for one click,
// and for a whole game unless 戻す (which leaves the score standing) let chains be played again.
constexpr int kMostCollisions = 63;
constexpr int32_t kMostClickPoints = kMostCollisions * (kMostCollisions + 1) / 2;
bool allowedClickPoints(int64_t points);  // a chain's points: n(n+1)/2 for n from 0 to 63
bool allowedScore(int64_t score, bool undoUsed);
// The history's mark in its file's header (SQLite's application_id): "Tsrn".
constexpr int32_t kApplicationId = 0x5473726e;

// The history's place: $XDG_DATA_HOME/Tessaron/history.sqlite, else
// $HOME/.local/share/Tessaron/history.sqlite; empty when neither is known.
std::string defaultDatabasePath();

class HistoryStore {
public:
    // The schema this program writes. Version 1 was the first; each later one has a step that
    // brings the one before it up to date.
    static constexpr int kSchemaVersion = 3;

    explicit HistoryStore(std::string path, int busyMilliseconds = 3000);

    // One game, in one transaction; its id is set on success.
    StoreStatus add(GameRecord& game);

    // Every game, oldest first. Rows a hand-edit has made unreadable are left out. A missing
    // file is an empty history and is not created.
    StoreStatus games(std::vector<GameRecord>& out);

    const std::string& path() const { return path_; }

private:
    StoreStatus addOnce(GameRecord& game, int busyMs);

    std::string path_;
    int busyMs_;
};

const char* modeName(Mode m);
std::optional<Mode> modeFromName(const std::string& name);

}  // namespace tessaron::history
