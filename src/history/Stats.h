// SPDX-License-Identifier: MIT
#pragma once
// What the history says of the player's progress: the missions solved, grade by grade, and the
// Random games' scores. Practice games and games the solution played in are the solver's as
// much as the player's: they count for neither.
#include <cstdint>
#include <string>
#include <vector>

#include "history/History.h"

namespace tessaron::history {

struct MissionInfo {
    std::string file;    // e.g. "1-入門-01.tsm"
    std::string grade;   // 入門, 初級, 中級, 上級
    int32_t proved = 0;  // the best score the puzzle allows
};

// The pack's manifest.tsv: file, grade, proved best, ... per line; "#" lines and lines that do
// not read are left out.
std::vector<MissionInfo> readManifest(const std::string& path);

struct MissionProgress {
    MissionInfo info;
    int played = 0;       // finished games
    int32_t best = 0;     // the player's best finished game; 0 when none
    bool solved = false;  // the best reaches the proved best
};

struct GradeProgress {
    std::string grade;
    int solved = 0;
    int total = 0;
};

struct Bin {
    int32_t from = 0, to = 0;  // scores from `from` up to and including `to`
    int count = 0;
    bool operator==(const Bin&) const = default;
};

// A run of games next to each other in the order played, as one point of the scores over time:
// a history of any length is drawn from a bounded number of them, each keeping its extremes
// (a single game's best is never averaged away). With no more games than points, each point is
// one game.
struct SeriesPoint {
    int64_t first = 0, last = 0;  // the games' places in the order played, from 0
    int32_t low = 0, high = 0;    // their lowest and highest score
    // The mean of the last ten games at each of them: its lowest and highest, and which came first.
    double meanLow = 0, meanHigh = 0;
    bool meanLowFirst = true;
    bool operator==(const SeriesPoint&) const = default;
};

struct RandomProgress {
    int played = 0;
    double mean = 0;
    int32_t best = 0;
    int bestChain = 0;                // the most collisions of one chain
    std::vector<Bin> bins;            // the finished games' scores, in at most 10 bands
    std::vector<SeriesPoint> series;  // the finished games' scores, oldest first
};

// The most points the scores over time are drawn from.
constexpr int kSeriesPoints = 500;

// Builds the bands and the series from the scores in the order played, given beforehand how
// many there are and the best of them; holds nothing per game.
class ScoreSeries {
public:
    ScoreSeries(int64_t count, int32_t best, int points = kSeriesPoints, int bands = 10);
    void add(int32_t score);
    std::vector<Bin> bins() const;
    std::vector<SeriesPoint> series() const { return points_; }

private:
    int64_t count_, seen_ = 0, width_ = 1;
    int points_most_;
    std::vector<SeriesPoint> points_;
    std::vector<Bin> bins_;
    int32_t lastTen_[10] = {};
    int64_t sumTen_ = 0;
};

// The daily puzzle, from its kept results (a date counts once, by its first finished game).
struct DailyProgress {
    bool present = false;  // the game has a daily puzzle to report on
    int streak = 0;        // days in a row with a result, up to today or yesterday
    int played = 0;        // dates with a result
    bool operator==(const DailyProgress&) const = default;
};

// New puzzles of one grade: finished games, those that reached the proved best, and the most of
// those in a row in the order played.
struct NewPuzzleProgress {
    int grade = 0;  // 1 (入門) to 4 (上級)
    int played = 0;
    int solved = 0;
    int bestStreak = 0;
    bool operator==(const NewPuzzleProgress&) const = default;
};

struct Progress {
    std::vector<MissionProgress> missions;      // in the manifest's order
    std::vector<GradeProgress> grades;          // in the order the grades first appear
    RandomProgress random;                      // daily games are the daily puzzle's, not Random's
    DailyProgress daily;                        // not from the history: the caller fills it in
    std::vector<NewPuzzleProgress> newPuzzles;  // the grades played, in the grades' order
    int leftOut = 0;  // rows of the history that hold what no game can have (the caller fills it in)
};

Progress summarize(const std::vector<MissionInfo>& pack, const std::vector<GameRecord>& games);

// The same, counted by the database itself, for a history of any length: it holds no game, and
// on a history of the current schema reads one index alone. A game whose score is below 0 or
// beyond 32 bits counts for nothing.
StoreStatus readProgress(HistoryStore& store, const std::vector<MissionInfo>& pack, Progress& out);

// The collisions of a chain that scored `points` (n collisions score n(n+1)/2); 0 for none.
int chainLength(int32_t points);

// At most `most` bins of equal width over 0..the best score, none empty at the top.
std::vector<Bin> histogram(const std::vector<int32_t>& scores, int most = 10);

}  // namespace tessaron::history
