// SPDX-License-Identifier: MIT
#include "files/DailyPuzzle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/BoardCode.h"
#include "engine/Chain.h"
#include "solver/Solver.h"

namespace tessaron {

namespace {

// Monday is easy, Sunday alone the hardest.
constexpr int kWeekdayGrades[7] = {0, 1, 1, 2, 2, 2, 3};

// The pack's grades, with the proof of a board opened at once held to what it may cost (the
// pack's own limits allow seconds of search, which a player waiting for the day's board does not
// have); 上級 keeps to 16 and 17 tiles of the pack's 16 to 19, whose proofs are the quick ones.
const PuzzleGrade kDailyGrades[kGradeCount] = {
    kPackGrades[0],
    kPackGrades[1],
    {kPackGrades[2].word, kPackGrades[2].tilesMin, kPackGrades[2].tilesMax, kPackGrades[2].span,
     kPackGrades[2].ratioMin, kPackGrades[2].ratioMax, kPackGrades[2].statesMin, 60'000},
    {kPackGrades[3].word, 16, 17, kPackGrades[3].span, kPackGrades[3].ratioMin, kPackGrades[3].ratioMax,
     kPackGrades[3].statesMin, 60'000},
};

// All the candidates of one day together look at no more boards than this; a day that finds
// none in it (about one 上級 day in a few hundred) takes one of the reserve boards of its grade,
// made the same way from other seeds and proved when they are opened like any other.
constexpr uint64_t kDayStates = 2'500'000;

// Made by dealToGrade("reserve <grade> <n>", grade, no limit), n = 1 to 7.
const char* const kReserve[kGradeCount][7] = {
    {"16WZ628K0RSNTX3MNRSF6B3V7Y8A595KBDDP1R001TH63CH0CJVJAF1VB6",
     "16WZ628K0RSNTX3MNRSF95F0SAC6XYXGMAPRQH2163K70KXVJQB6XD0QFT",
     "16WZ628K0RSNTX3MHF10SHHYZ2BCAH2CN7BKE6TZJQGMHR1ATAX4YF0AAQ",
     "16WZ628K0RSNTX3MNRSF95F0FCA6YAQ0NXV5DDD1448QDYCGRVNTRF0KKK",
     "16WZ628K0RSNTX3MNRBVW91ZXK8TG8GFKDFN2WWCCQJ0S4XC48GNEZ1V8J",
     "16WZ628K0RSNTX3MNRA73N9FEPC5HPSGDQQD8DJGVE43MX8Y85374F1P4S",
     "16WZ628K0RSNTX3MFHM2FGP1H78M7GQYZCCZAE7BY475DTZYGC1R0F0RG0"},
    {"16WZ628K0RSNTX3MNK7BF04EF88T1PKV76CAF9NJWB4C4003SV5RK6GXW7",
     "16WJ9TEVP92JW9NE5GJ91HM5QRC64KKZZ97YR1Z5F043ECHRAF5BRF0N29",
     "16WZ628K0RQ79AAY4QSQC3XSKGH4TJNK3ACGBSX4ZY77Y34Z1HH9HF12YH",
     "16WZ628K00KS9HXKRNWV720MZZN2FJ9PTB1NETF516KF4VT8Q3WXRF18SS",
     "16WHCPA54STG7708SS2BD8Y2ZK7ZD1GTXMYHBSVQ0GBRNW1CGYT3RF0E7J",
     "16WZ628K0Q1A94Z4FAS5AN72XWN3JZ2FN7YD4QD3TGNRBZ2BD6X4WF0SDT",
     "16WZ628K0RTJ55VQ8MMM8H9V2GS2Y91CNQYBWJK42A70AJJ59G0ZYF1NG6"},
    {"16WYFHKC8FM8WNZ1YE0RYPGVXS77F1KB8QSRAP25M15HEY57QBN07Z1N04",
     "1414N9YB5N4BAWP2BZX2EZK94E122VRSSC0V2TG44W5PVPCDB93G8F08AQ",
     "16WY89R41TX4N8PSFYDMSH40Y2G6VKY29S5A3R5BA1QS8T1M9YNMYF08QE",
     "12ZJKMSFH4ZHFJ9H53KB37JE7GVJ17J14AXQ2JFPZPHXH78ERXSX0F0B82",
     "16HBEHY4SK2S62JF7E34X2B1YX18W4FE0QJ700D0D16ZYFQ035F8RF03XR",
     "16WYHENPFWMGTGH963XTA2GYA5NZMSBYAKDK8BJP61X53EDZ9E5KRF1QQT",
     "16WP5G7MGV9P0921QMPR6C9H0KTZ8R3MTDC93ZVEQG0T9P6BXXGTFF0530"},
    {"1731PYBJGPGJNWEQAM4J52W3TTZYB9BVVHJY1YK1J9E5FH4PE7AYRZ1RPF",
     "16WZ5ZHQ147AVTWV4TYDA1H17B2KKWGMM5FGACAPKZ2NY6AV34E4XXHT73",
     "16WZ628JG83CPBRBKDCHP66C0P3VRTHQKST0KC3NW5YB89HMJBWMDA6Y3Q",
     "16WZ628JGV1GWH4M5NY4BT9RVMW1F7K1VNZYQK9HQCX0FTTQN1RMHY4P7W",
     "16WJ9Q9SGHQ1S8N3Y2ZZAJGAPPMV3XJH8GTMSJ405FV3V7XBMWBXRP0YMC",
     "16WZ5ZRZ4KE4Y69NHXYFAHH8PRP3C7WYWD23SMF23HXC5GDB5Z8DTRRX0S",
     "16RM1QQ5783H7H9476ZS95CB4NXDN57N3EDJCXV7QYY6BTEMBYBQVDX3ZM"},
};

bool leapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int64_t y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

uint64_t fnv1a(std::string_view text) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

BoardCells deal(DailyRandom& r, const PuzzleGrade& g) {
    BoardCells cells;
    cells.fill(TileEmpty);
    const int n = g.tilesMin + int(r.below(uint32_t(g.tilesMax - g.tilesMin + 1)));
    const int top = int(r.below(uint32_t(9 - g.span)));
    const int left = int(r.below(uint32_t(9 - g.span)));
    std::vector<int> free;
    for (int row = 0; row < g.span; ++row)
        for (int col = 0; col < g.span; ++col) free.push_back((top + row) * 8 + left + col);
    auto take = [&] {
        const size_t i = r.below(uint32_t(free.size()));
        const int c = free[i];
        free.erase(free.begin() + std::ptrdiff_t(i));
        return c;
    };
    cells[take()] = TileFace;
    for (int i = 0; i < n; ++i) {
        const int cell = take();
        // Reaches 1 to 4 weighted 5 : 4 : 2 : 1: short reaches meet more often, long ones give
        // the far shots that make an order matter.
        const uint32_t w = r.below(12);
        const int reach = w < 5 ? 0 : w < 9 ? 1 : w < 11 ? 2 : 3;
        cells[cell] = int16_t(reach * 4 + int(r.below(4)));
    }
    return cells;
}

// best / greedy within [min, max), in tenths, without floating point in the decision.
bool ratioWithin(int32_t best, int32_t greedy, const PuzzleGrade& g) {
    const int64_t lo = std::lround(g.ratioMin * 10), hi = std::lround(g.ratioMax * 10);
    return int64_t(best) * 10 >= lo * greedy && int64_t(best) * 10 < hi * greedy;
}

solver::SolveOptions proofOptions(uint64_t states) {
    solver::SolveOptions o;
    o.maxStates = states;
    o.seconds = 600.0;  // never reached first: the states alone end a proof, so it repeats exactly
    o.tableBytes = size_t{8} << 20;
    o.beamBytes = size_t{2} << 20;
    o.threads = 1;
    return o;
}

// Proves `cells`; when it meets the grade, it is written into `out`.
bool provedToGrade(const BoardCells& cells, const PuzzleGrade& g, DailyPuzzle& out, uint64_t& spent) {
    const int32_t greedy = PlayGreedy(cells).total;
    // A board whose bound leaves the grade's ratio out of reach is passed over unsearched.
    if (greedy <= 0 || int64_t(solver::upperBound(cells)) * 10 < std::lround(g.ratioMin * 10) * greedy)
        return false;
    const solver::SolveResult s = solver::solve(cells, proofOptions(g.statesMax + 1));
    spent += s.states;
    if (!s.exact || s.best <= greedy || !ratioWithin(s.best, greedy, g) || s.states < g.statesMin ||
        s.states > g.statesMax)
        return false;
    out.cells = cells;
    out.best = s.best;
    out.moves = s.moves;
    out.greedy = greedy;
    out.states = s.states;
    return true;
}

}  // namespace

std::optional<CivilDate> parseCivilDate(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t count, int& out) {
        out = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    CivilDate d;
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day)) return std::nullopt;
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month))
        return std::nullopt;
    return d;
}

std::string civilDateProblem(std::string_view t) {
    if (parseCivilDate(t)) return {};
    const auto digits = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i)
            if (t[i] < '0' || t[i] > '9') return false;
        return true;
    };
    if (t.size() != 10 || t[4] != '-' || t[7] != '-' || !digits(0, 4) || !digits(5, 2) || !digits(8, 2))
        return "a date is written YYYY-MM-DD, as 2027-01-04";
    const int year = std::stoi(std::string(t.substr(0, 4)));
    const int month = std::stoi(std::string(t.substr(5, 2)));
    const int day = std::stoi(std::string(t.substr(8, 2)));
    if (year < 1) return "the years run from 0001 to 9999";
    if (month < 1 || month > 12)
        return "there is no month " + std::to_string(month) + ": months run from 01 to 12";
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    const std::string days = std::to_string(daysInMonth(year, month));
    const std::string monthName = std::string(kMonths[month - 1]) + " " + std::string(t.substr(0, 4));
    if (day < 1) return "the days of " + monthName + " run from 01 to " + days;
    return monthName + " has " + days + " days";
}

std::string civilDateText(const CivilDate& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

// The proleptic Gregorian calendar, counted in whole eras of 400 years.
int64_t daysFromCivil(const CivilDate& d) {
    const int64_t y = int64_t(d.year) - (d.month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return clampCivilDate(year, month, day);
}

int weekdayOf(const CivilDate& d) {
    // 1970-01-01 was a Thursday.
    const int64_t w = (daysFromCivil(d) + 3) % 7;
    return int(w < 0 ? w + 7 : w);
}

CivilDate clampCivilDate(int64_t year, int month, int day) {
    if (year < kFirstCivilDate.year) return kFirstCivilDate;
    if (year > kLastCivilDate.year) return kLastCivilDate;
    CivilDate d{int(year), std::clamp(month, 1, 12), 1};
    d.day = std::clamp(day, 1, daysInMonth(year, d.month));
    return d;
}

DailyRandom::DailyRandom(std::string_view seedText) : state_(fnv1a(seedText)) {}

uint64_t DailyRandom::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t DailyRandom::below(uint32_t n) { return uint32_t(((next() >> 32) * uint64_t(n)) >> 32); }

int dailyGradeIndex(int weekday) { return kWeekdayGrades[std::clamp(weekday, 0, 6)]; }

const PuzzleGrade& dailyGrade(int gradeIndex) {
    return kDailyGrades[std::clamp(gradeIndex, 0, kGradeCount - 1)];
}

std::optional<DailyPuzzle> dealToGrade(std::string_view seedText, int gradeIndex, uint64_t stateBudget,
                                       const std::atomic<bool>* cancel) {
    DailyPuzzle out;
    out.gradeIndex = std::clamp(gradeIndex, 0, kGradeCount - 1);
    const PuzzleGrade& g = dailyGrade(out.gradeIndex);
    DailyRandom r(seedText);
    uint64_t spent = 0;
    while (spent <= stateBudget) {
        // A candidate's proof is held to the grade's limit: a cancel waits for one at most.
        if (cancel && cancel->load(std::memory_order_relaxed)) return std::nullopt;
        ++out.candidates;
        if (provedToGrade(deal(r, g), g, out, spent)) return out;
    }
    return std::nullopt;
}

std::optional<DailyPuzzle> proveToDailyGrade(const std::array<int16_t, kCellCount>& cells, int gradeIndex) {
    DailyPuzzle out;
    out.gradeIndex = std::clamp(gradeIndex, 0, kGradeCount - 1);
    out.candidates = 1;
    uint64_t spent = 0;
    if (!provedToGrade(cells, dailyGrade(out.gradeIndex), out, spent)) return std::nullopt;
    return out;
}

std::vector<std::string> dailyReserve(int gradeIndex) {
    const auto& codes = kReserve[std::clamp(gradeIndex, 0, kGradeCount - 1)];
    return {std::begin(codes), std::end(codes)};
}

DailyPuzzle makeDailyPuzzle(const CivilDate& date) {
    const std::atomic<bool> never{false};
    return *makeDailyPuzzle(date, never);
}

std::optional<DailyPuzzle> makeDailyPuzzle(const CivilDate& date, const std::atomic<bool>& cancel) {
    const int grade = dailyGradeIndex(weekdayOf(date));
    std::optional<DailyPuzzle> made = dealToGrade(civilDateText(date), grade, kDayStates, &cancel);
    if (cancel.load()) return std::nullopt;
    if (!made) {
        const auto& reserve = kReserve[grade];
        const int64_t n = int64_t(std::size(reserve));
        std::array<int16_t, kCellCount> cells{};
        decodeBoardCode(reserve[size_t(((daysFromCivil(date) % n) + n) % n)], cells);
        // Each reserve board is proved to its grade by the tests; should one ever fail, the
        // day still gets that board and the solver's own answer for it.
        made = proveToDailyGrade(cells, grade);
        if (!made) {
            made.emplace();
            made->gradeIndex = grade;
            made->cells = cells;
            const solver::SolveResult s = solver::solve(cells, proofOptions(4'000'000));
            made->best = s.best;
            made->moves = s.moves;
        }
        made->reserve = true;
    }
    made->date = date;
    return made;
}

}  // namespace tessaron
