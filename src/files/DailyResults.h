// SPDX-License-Identifier: MIT
#pragma once
// What the player made of each day's puzzle: the first finished game of a date is kept, in a
// text file of the player's data folder, and never written over, whatever the clock says later.
// The share text says it in one line.
#include <map>
#include <optional>
#include <string>

#include "files/DailyPuzzle.h"
#include "game/Game.h"

namespace tessaron {

struct DailyResult {
    std::string date;  // YYYY-MM-DD, the puzzle's date
    int gradeIndex = 0;
    int32_t score = 0;
    int32_t best = 0;  // the proved best, the day's target
    bool hints = false;
    bool undo = false;
    std::string when;  // when it was finished, as the clock said (ISO 8601, local)
    // The local date it was finished on, as the daily's own clock gave it; empty when not known.
    std::string playedOn;
    // The board it was played on, as its code, and the version of the daily rules that dealt it
    // (kDailyRules); an older game kept neither: its code is empty and its rules are the first.
    std::string code;
    int rules = 1;
    bool operator==(const DailyResult&) const = default;
};

// One line a result: date, grade, score, best, hints (0/1), undo (0/1), when, the date played,
// the board's code ("-" when not known) and the rules' version, separated by tabs. A line that does not read
// is passed over, and so is one whose `when` does not begin with a date on or after its own (a result written
// before its date is none); of two lines for one date the first counts. Lines of seven or eight fields (older
// games') read too: played on the date its `when` begins with, board unknown, the first rules.
std::map<std::string, DailyResult> readDailyResults(const std::string& path);
// Keeps `r` unless its date has a result already (or `r` was written before its date). True when it was
// written now; the file is replaced whole or not at all.
bool keepDailyResult(const std::string& path, const DailyResult& r);

enum class DailyKeep {
    Kept,   // written now
    Taken,  // its date had a result already (kept or held): the first stays
    Held,   // the file could not take it (a full disk, no access): held for the next try
};

// The kept results, with the ones the file could not take held for the run: a held result
// counts for its day as a kept one does, and is written, oldest first, at the next try (the next
// result, or retry()).
class DailyResultsKeeper {
public:
    explicit DailyResultsKeeper(std::string path) : path_(std::move(path)) {}
    DailyKeep keep(const DailyResult& r);
    // Writes what is held; true when nothing is held after it.
    bool retry();
    // The file's results, with the held ones for the dates it has none for.
    std::map<std::string, DailyResult> results() const;
    const std::map<std::string, DailyResult>& held() const { return held_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::map<std::string, DailyResult> held_;
};

// "Tessaron 2026-12-21 中級 3100 / 3100 ★" and, when used, " ﾋﾝﾄ" and " 戻す". In English the
// grade and the marks are English ("Tessaron 2026-12-21 Intermediate 2600 / 3100 hint undo").
// Scores are written as the window's labels write them.
std::string dailyShareText(const DailyResult& r, bool english);
// Its score part: "3100 / 3100 ★" and the marks.
std::string dailyScoreText(const DailyResult& r, bool english);

// The daily puzzle being played, from its opening to the next board: what the result of a
// finished game is to say.
struct DailySession {
    bool active = false;
    DailyPuzzle puzzle;
    bool hints = false;
    bool undo = false;
    bool solution = false;  // a game the solution helped is no result
    bool today = true;      // opened as today's puzzle (else from the calendar)
};

// The caption of a daily puzzle: "Tessaron - 2026-12-21 中級".
std::string dailyCaption(const DailyPuzzle& p, bool today);
// A caption as the window shows it in the language: a daily puzzle's names its grade in English
// ("Tessaron - 2026-12-21 Intermediate"); every other caption is as it is.
std::string shownCaption(const std::string& caption, bool english);

// Opens the day's board as an untitled Mission puzzle whose best is the proved best (the
// target shows as the high score), captioned with its date and grade, and starts the session.
void OpenDailyPuzzle(Game& g, DailySession& s, const DailyPuzzle& p, bool today);
// The session's board is still the one on screen (no other puzzle was opened since).
bool DailySessionOn(const Game& g, const DailySession& s);

// The first date the game has a daily puzzle for; the calendar lists from here (or from the
// earliest kept result, if the clock once said earlier) to today.
constexpr CivilDate kFirstDailyDate{2026, 12, 21};

// The streak and the days played, as the progress window shows them. A streak still counts
// while today has no result yet: it ends only when yesterday has none either. A day counts for
// the streak only when its result was played on its own date (a result that does not say, made
// by hand, is taken as played then); one played later from the calendar, or of a date after `today` (a
// clock set back), counts as a day played, not for the streak.
struct DailyTally {
    int streak = 0;  // days in a row with a result, up to today or yesterday
    int played = 0;  // dates with a result
    bool operator==(const DailyTally&) const = default;
};
DailyTally dailyTally(const std::map<std::string, DailyResult>& results, const CivilDate& today);

// The result of a finished game of the session, or nothing when the solution was used.
std::optional<DailyResult> finishedResult(const DailySession& s, int32_t score, const std::string& when,
                                          const CivilDate& playedOn);

}  // namespace tessaron
