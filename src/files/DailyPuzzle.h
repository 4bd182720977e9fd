// SPDX-License-Identifier: MIT
#pragma once
// The puzzle of the day: a board dealt from the date alone and proved by the state-limited
// solver, so that it is the same on every machine, build and thread count.
//
// The deal draws from SplitMix64 started at the FNV-1a 64 hash of the date's text
// ("2026-12-21"); a number below n is the top 32 bits of a draw times n, shifted down by 32
// (Lemire's multiply-shift), so nothing depends on a standard library's distributions. The
// weekday sets the grade (入門 on Monday, 初級 Tuesday and Wednesday, 中級 Thursday to Saturday,
// 上級 on Sunday); candidates are dealt to the grade's shape until one is proved within the
// grade's limits.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Board.h"
#include "files/Grades.h"

namespace tessaron {

// The version of the rules that deal each date's board: the weekday grades, the grades' limits,
// the deal and its proof. Every result is kept with it and with its board's code, so a change
// that deals another board for a date already played never passes unseen: raise the version,
// and pin the new boards (test_daily_puzzle pins each version's weekday grades and boards).
inline constexpr int kDailyRules = 1;

struct CivilDate {
    int year = 2000, month = 1, day = 1;
    bool operator==(const CivilDate&) const = default;
    auto operator<=>(const CivilDate&) const = default;
};

// The dates a daily puzzle is made for: every day of the years 1 to 9999.
constexpr CivilDate kFirstCivilDate{1, 1, 1};
constexpr CivilDate kLastCivilDate{9999, 12, 31};

// "YYYY-MM-DD", a real day of the years 1 to 9999; nothing for anything else.
std::optional<CivilDate> parseCivilDate(std::string_view text);
// What keeps a text from being a date, in English, for the command line ("February 2027 has 28
// days"); empty for a date.
std::string civilDateProblem(std::string_view text);
std::string civilDateText(const CivilDate& d);
// Days since 1970-01-01 (negative before), and back.
int64_t daysFromCivil(const CivilDate& d);
CivilDate civilFromDays(int64_t days);
// 0 Monday ... 6 Sunday.
int weekdayOf(const CivilDate& d);
// Into the years 1 to 9999: a clock far off still names a day that has a puzzle.
CivilDate clampCivilDate(int64_t year, int month, int day);

// The fixed generator behind the deal.
class DailyRandom {
public:
    explicit DailyRandom(std::string_view seedText);
    uint64_t next();
    uint32_t below(uint32_t n);  // 0 <= r < n, n >= 1

private:
    uint64_t state_;
};

// The grade of a weekday, 0 Monday ... 6 Sunday.
int dailyGradeIndex(int weekday);
// The pack's grade with the proof held to what a board opened at once may cost.
const PuzzleGrade& dailyGrade(int gradeIndex);

struct DailyPuzzle {
    CivilDate date;
    int gradeIndex = 0;
    std::array<int16_t, kCellCount> cells{};
    int32_t best = 0;        // proved: no game does better
    std::vector<int> moves;  // a game that reaches `best`
    int32_t greedy = 0;      // the greedy player's score
    uint64_t states = 0;     // boards the accepted proof looked at
    int candidates = 0;      // boards dealt until one was accepted
    bool reserve = false;    // none was within the day's search: a reserve board of the grade
    const char* gradeWord() const { return dailyGrade(gradeIndex).word; }
};

// Deals boards of the grade from the seed until one is proved to it, within `stateBudget` boards
// of proof in all. `cancel`, when set, ends the deal between two candidates with nothing.
std::optional<DailyPuzzle> dealToGrade(std::string_view seedText, int gradeIndex, uint64_t stateBudget,
                                       const std::atomic<bool>* cancel = nullptr);

// The board proved as a day's candidate is: nothing unless it meets the grade.
std::optional<DailyPuzzle> proveToDailyGrade(const std::array<int16_t, kCellCount>& cells, int gradeIndex);

// The reserve boards of a grade, as codes.
std::vector<std::string> dailyReserve(int gradeIndex);

// Always a board of the date's grade, proved.
DailyPuzzle makeDailyPuzzle(const CivilDate& date);
// The same, made on a worker: nothing once `cancel` is set.
std::optional<DailyPuzzle> makeDailyPuzzle(const CivilDate& date, const std::atomic<bool>& cancel);

}  // namespace tessaron
