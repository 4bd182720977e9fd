// SPDX-License-Identifier: MIT
// The daily puzzle: the calendar it is dealt by, the pinned generator, the boards of pinned
// dates, and a year of consecutive days each proved and of its weekday's grade.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/BoardCode.h"
#include "engine/Chain.h"
#include "files/DailyPuzzle.h"
#include "support/GradeCheck.h"

using namespace tessaron;

namespace {

CivilDate date(const char* text) {
    const auto d = parseCivilDate(text);
    EXPECT_TRUE(d) << text;
    return d.value_or(CivilDate{});
}

}  // namespace

TEST(CivilDate, ReadsOnlyRealDays) {
    for (const char* good :
         {"2026-12-21", "2000-02-29", "2024-02-29", "0001-01-01", "9999-12-31", "1970-01-01"})
        EXPECT_EQ(civilDateText(date(good)), good);
    for (const char* bad :
         {"", "2026-02-29", "2100-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "0000-06-01", "2026-1-01",
          "26-12-21", "2026/12/21", "2026-12-21 ", "2026-12-2x", "+026-12-21", "20261221", "2026-12-210"})
        EXPECT_FALSE(parseCivilDate(bad)) << bad;
}

TEST(CivilDate, CountsDaysAndWeekdays) {
    EXPECT_EQ(daysFromCivil(date("1970-01-01")), 0);
    EXPECT_EQ(daysFromCivil(date("2000-03-01")), 11017);
    EXPECT_EQ(daysFromCivil(date("1969-12-31")), -1);
    const struct {
        const char* day;
        int weekday;  // 0 Monday
    } cases[] = {{"1970-01-01", 3}, {"2026-12-21", 0}, {"2026-12-27", 6}, {"2000-02-29", 1},
                 {"0001-01-01", 0}, {"9999-12-31", 4}, {"1900-03-01", 3}};
    for (const auto& c : cases) EXPECT_EQ(weekdayOf(date(c.day)), c.weekday) << c.day;
    // Every day of four centuries there and back, each the next weekday of the one before.
    const int64_t from = daysFromCivil(date("1899-12-25"));
    for (int64_t z = from; z < from + 146097; ++z) {
        const CivilDate d = civilFromDays(z);
        ASSERT_EQ(daysFromCivil(d), z);
        ASSERT_EQ(weekdayOf(d), int(((z + 3) % 7 + 7) % 7));
    }
    EXPECT_EQ(civilFromDays(daysFromCivil(kFirstCivilDate) - 400), kFirstCivilDate);
    EXPECT_EQ(civilFromDays(daysFromCivil(kLastCivilDate) + 9000000), kLastCivilDate);
    EXPECT_EQ(clampCivilDate(2026, 2, 31), date("2026-02-28"));
    EXPECT_EQ(clampCivilDate(-5, 1, 1), kFirstCivilDate);
    EXPECT_EQ(clampCivilDate(123456, 1, 1), kLastCivilDate);
}

// The generator itself: the same numbers under every compiler and standard library.
TEST(DailyRandom, IsPinned) {
    DailyRandom r("2026-12-21");
    EXPECT_EQ(r.next(), 0x4b5590eb9b3b1832ull);
    EXPECT_EQ(r.next(), 0x788b8fc8b06781e5ull);
    EXPECT_EQ(r.next(), 0x7f864b617276e399ull);
    DailyRandom q("2026-12-21");
    std::vector<uint32_t> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(q.below(10));
    EXPECT_EQ(draws, (std::vector<uint32_t>{2, 4, 4, 1, 3, 5}));
    DailyRandom one("x");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(one.below(1), 0u);
}

TEST(DailyGrade, FollowsTheWeekday) {
    EXPECT_STREQ(dailyGrade(dailyGradeIndex(0)).word, "入門");
    EXPECT_STREQ(dailyGrade(dailyGradeIndex(6)).word, "上級");
    for (int w = 1; w < 7; ++w) EXPECT_GE(dailyGradeIndex(w), dailyGradeIndex(w - 1));
    for (int g = 0; g < kGradeCount; ++g) {
        EXPECT_STREQ(dailyGrade(g).word, kPackGrades[g].word);
        EXPECT_GE(dailyGrade(g).tilesMin, kPackGrades[g].tilesMin);
        EXPECT_LE(dailyGrade(g).tilesMax, kPackGrades[g].tilesMax);
        EXPECT_LE(dailyGrade(g).statesMax, kPackGrades[g].statesMax);
    }
}

// What each version of the daily rules gives each weekday. A change of the weekday grades (or of
// the boards pinned below) deals other boards for dates already played: it is a new version of
// kDailyRules, with its own row here and its own pins, never a quiet edit of these.
TEST(DailyPuzzle, TheRulesVersionNamesTheWeekdayGrades) {
    const struct {
        int rules;
        int grades[7];  // Monday ... Sunday
    } versions[] = {
        {1, {0, 1, 1, 2, 2, 2, 3}},
    };
    const auto& now = versions[std::size(versions) - 1];
    ASSERT_EQ(now.rules, kDailyRules) << "a new version of the rules needs its row here";
    for (int w = 0; w < 7; ++w)
        EXPECT_EQ(dailyGradeIndex(w), now.grades[w])
            << "weekday " << w << ": the rules changed; raise kDailyRules and pin the new boards";
}

// Pinned boards: a change to the deal, the grades or the state-limited proof shows here first.
// 2027-08-29 and 1969-02-16 find nothing in their day's search and take a reserve board (the
// second before 1970-01-01, where the days are counted from, so its count is below 0).
TEST(DailyPuzzle, PinnedDates) {
    ASSERT_EQ(kDailyRules, 1) << "these are the boards of the first rules";
    const struct {
        const char* day;
        const char* code;
        int grade;
        int32_t best;
        bool reserve;
    } cases[] = {
        {"2026-12-21", "16WP3Q0B91VJFX4TQ7J4M73KXVAT1VZE6ER8CFQN0VWJEKY69RY3RF0WE2", 0, 5, false},
        {"2026-12-26", "16WY4QGKK25KVECZSHDAZ11WASRXPE4K4FFMDY9CC3P7KZZHH7ENBZ0AZR", 2, 10, false},
        {"2026-12-27", "16WZ4NAJREQJWNQMR0Y7VJZV8TJE5KN04WBNWPGQ6N68815HTC5N7B1EYX", 3, 22, false},
        {"2027-03-03", "16WZ628K0RSNTX3RF2NFCS73Q26FP3F9B3CX0HJPW8PMRC5G4J73GRH9V3", 1, 12, false},
        {"2000-02-29", "16WZ628K0RSNEZYGXR4BPJE1AZ3DEWCCYM0249VFR6NV6QCP1AN02F0G3A", 1, 7, false},
        {"1970-01-01", "16XNGM1EBZW733DYCS18887AH1QM91KF00YWEXY8TNSVJWW8QGE6YF0RED", 2, 13, false},
        {"9999-12-31", "16WZ438AET9JK732YQSVGED6MQ3VWKYCBMS4WAH53N05PVSJM0WNRF1E9N", 2, 14, false},
        {"0001-01-01", "16WZ628K0RSNTX3MGW7VX7HTQ8PR6QW7T0AVQP8X8K1EYHGWEN9V8F0D8C", 0, 9, false},
        {"2027-08-29", "16WZ628JGV1GWH4M5NY4BT9RVMW1F7K1VNZYQK9HQCX0FTTQN1RMHY4P7W", 3, 16, true},
        {"1969-02-16", "16WZ628JGV1GWH4M5NY4BT9RVMW1F7K1VNZYQK9HQCX0FTTQN1RMHY4P7W", 3, 16, true},
    };
    for (const auto& c : cases) {
        const DailyPuzzle p = makeDailyPuzzle(date(c.day));
        EXPECT_EQ(civilDateText(p.date), c.day);
        EXPECT_EQ(encodeBoardCode(p.cells), c.code) << c.day;
        EXPECT_EQ(p.gradeIndex, c.grade) << c.day;
        EXPECT_EQ(p.best, c.best) << c.day;
        EXPECT_EQ(p.reserve, c.reserve) << c.day;
    }
}

TEST(DailyPuzzle, ReserveBoardsAreOfTheirGrade) {
    for (int g = 0; g < kGradeCount; ++g) {
        for (const std::string& code : dailyReserve(g)) {
            std::array<int16_t, kCellCount> cells{};
            ASSERT_FALSE(decodeBoardCode(code, cells)) << code;
            const std::optional<DailyPuzzle> p = proveToDailyGrade(cells, g);
            ASSERT_TRUE(p) << code;
            expectOfItsGrade(cells, p->best, p->moves, dailyGrade(g), code);
        }
    }
}

// A year of days in twelve shares, so that they run side by side.
class DailyYear : public ::testing::TestWithParam<int> {};

TEST_P(DailyYear, EachDayIsProvedAndOfItsWeekdaysGrade) {
    const int64_t first = daysFromCivil(date("2026-12-21"));
    for (int i = GetParam(); i < 366; i += 12) {
        const CivilDate d = civilFromDays(first + i);
        const DailyPuzzle p = makeDailyPuzzle(d);
        const std::string what = civilDateText(d);
        ASSERT_EQ(p.date, d);
        EXPECT_EQ(p.gradeIndex, dailyGradeIndex(weekdayOf(d))) << what;
        const PuzzleGrade& g = dailyGrade(p.gradeIndex);
        EXPECT_GE(p.states, g.statesMin) << what;
        EXPECT_LE(p.states, g.statesMax) << what;
        expectOfItsGrade(p.cells, p.best, p.moves, g, what);
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, DailyYear, ::testing::Range(0, 12));
