// SPDX-License-Identifier: MIT
// What the progress window is told: missions solved grade by grade, the Random games' summary,
// and the histogram's bands. Practice and the solution's games count for neither. The database
// counts as the list of games does, on every schema, and the scores over time keep their extremes
// in a bounded number of points.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include "history/Stats.h"

namespace fs = std::filesystem;
using namespace tessaron::history;

namespace {

GameRecord game(Mode mode, int32_t score, std::string file = {}) {
    GameRecord g;
    g.mode = mode;
    g.score = score;
    g.finished = true;
    g.missionFile = std::move(file);
    return g;
}

TEST(Progress, TheShippedManifestReadsWhole) {
    const auto pack =
        readManifest((fs::path(TESSARON_SOURCE_DIR) / "data" / "missions" / "manifest.tsv").string());
    ASSERT_EQ(pack.size(), 40u);
    EXPECT_EQ(pack[0].file, "1-入門-01.tsm");
    EXPECT_EQ(pack[0].grade, "入門");
    EXPECT_EQ(pack[0].proved, 8);
    EXPECT_EQ(pack.back().grade, "上級");
}

TEST(Progress, ALineThatDoesNotReadIsLeftOut) {
    const fs::path p = fs::temp_directory_path() / "progress_manifest.tsv";
    std::ofstream(p) << "# file\tgrade\tbest\n"
                     << "a.tsm\tA\t5\r\n"
                     << "b.tsm\tA\tfive\n"
                     << "c.tsm\n"
                     << "\tA\t3\n"
                     << "d.tsm\tB\t-1\n"
                     << "e.tsm\tB\t7\tmore\n";
    const auto pack = readManifest(p.string());
    fs::remove(p);
    ASSERT_EQ(pack.size(), 2u);
    EXPECT_EQ(pack[0].file, "a.tsm");
    EXPECT_EQ(pack[1].proved, 7);
}

TEST(Progress, MissionsAndGradesCountOnlyThePlayersOwnFinishedGames) {
    const std::vector<MissionInfo> pack = {{"a.tsm", "入門", 5}, {"b.tsm", "入門", 9}, {"c.tsm", "初級", 4}};
    std::vector<GameRecord> games = {game(Mode::Mission, 5, "a.tsm"), game(Mode::Mission, 3, "b.tsm"),
                                     game(Mode::Mission, 9, "b.tsm"), game(Mode::Mission, 4, "c.tsm"),
                                     game(Mode::Mission, 8, "elsewhere.tsm")};
    games[2].solutionUsed = true;  // the solver's 9, not the player's
    games[3].practice = true;
    GameRecord left = game(Mode::Mission, 4, "c.tsm");
    left.finished = false;
    games.push_back(left);

    const Progress p = summarize(pack, games);
    ASSERT_EQ(p.missions.size(), 3u);
    EXPECT_TRUE(p.missions[0].solved);
    EXPECT_EQ(p.missions[1].best, 3);
    EXPECT_FALSE(p.missions[1].solved);
    EXPECT_EQ(p.missions[2].played, 0);
    EXPECT_FALSE(p.missions[2].solved);
    ASSERT_EQ(p.grades.size(), 2u);
    EXPECT_EQ(p.grades[0].grade, "入門");
    EXPECT_EQ(p.grades[0].solved, 1);
    EXPECT_EQ(p.grades[0].total, 2);
    EXPECT_EQ(p.grades[1].total, 1);
}

TEST(Progress, RandomGamesGiveCountMeanBestAndTheLongestChain) {
    std::vector<GameRecord> games;
    for (int32_t s : {10, 30, 20}) games.push_back(game(Mode::Random, s));
    games[1].clicks = {{1, 0}, {2, 15}, {3, 6}};  // chains of 5 and 3 collisions
    GameRecord practice = game(Mode::Random, 99);
    practice.practice = true;
    games.push_back(practice);
    GameRecord daily = game(Mode::Daily, 99);  // the daily puzzle's own, not Random's
    daily.dailyDate = "2026-12-21";
    games.push_back(daily);
    const Progress p = summarize({}, games);
    EXPECT_EQ(p.random.played, 3);
    EXPECT_DOUBLE_EQ(p.random.mean, 20.0);
    EXPECT_EQ(p.random.best, 30);
    EXPECT_EQ(p.random.bestChain, 5);
    ASSERT_EQ(p.random.series.size(), 3u);
    EXPECT_EQ(p.random.series[1].high, 30);
    EXPECT_DOUBLE_EQ(p.random.series[2].meanLow, 20.0);
    EXPECT_EQ(summarize({}, {}).random.mean, 0.0);
}

TEST(Progress, ChainLengthsAndHistogramBands) {
    for (auto [points, n] : std::vector<std::pair<int32_t, int>>{{0, 0},
                                                                 {1, 1},
                                                                 {2, 1},
                                                                 {3, 2},
                                                                 {6, 3},
                                                                 {55, 10},
                                                                 {-4, 0},
                                                                 {2016, 63},
                                                                 {2015, 62},
                                                                 {2000000000, 63245},
                                                                 {INT32_MAX, 65535}})
        EXPECT_EQ(chainLength(points), n) << points;

    EXPECT_TRUE(histogram({}).empty());
    const auto one = histogram({0, 0});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].count, 2);
    const auto bins = histogram({0, 5, 99, 100, 250}, 10);
    int counted = 0;
    for (size_t i = 0; i < bins.size(); ++i) {
        counted += bins[i].count;
        if (i) {
            EXPECT_EQ(bins[i].from, bins[i - 1].to + 1);
        }
    }
    EXPECT_EQ(counted, 5);
    EXPECT_LE(bins.size(), 10u);
    EXPECT_GE(bins.back().to, 250);
    EXPECT_GT(bins.back().count, 0) << "no empty band at the top";

    // The widest score a game can have (戻す lets chains score again) still gives a few bands.
    const auto wide = histogram({0, INT32_MAX}, 10);
    ASSERT_FALSE(wide.empty());
    EXPECT_LE(wide.size(), 10u);
    EXPECT_EQ(wide.front().count + wide.back().count, 2);
    EXPECT_GE(wide.back().to, INT32_MAX);
    EXPECT_GE(wide.back().from, 0);
}

void sql(const fs::path& db, const char* text) {
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(c, text, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(c);
}

void expectSame(const Progress& a, const Progress& b) {
    ASSERT_EQ(a.missions.size(), b.missions.size());
    for (size_t i = 0; i < a.missions.size(); ++i) {
        EXPECT_EQ(a.missions[i].played, b.missions[i].played) << a.missions[i].info.file;
        EXPECT_EQ(a.missions[i].best, b.missions[i].best) << a.missions[i].info.file;
        EXPECT_EQ(a.missions[i].solved, b.missions[i].solved) << a.missions[i].info.file;
    }
    ASSERT_EQ(a.grades.size(), b.grades.size());
    for (size_t i = 0; i < a.grades.size(); ++i) EXPECT_EQ(a.grades[i].solved, b.grades[i].solved);
    EXPECT_EQ(a.random.played, b.random.played);
    EXPECT_DOUBLE_EQ(a.random.mean, b.random.mean);
    EXPECT_EQ(a.random.best, b.random.best);
    EXPECT_EQ(a.random.bestChain, b.random.bestChain);
    EXPECT_EQ(a.random.bins, b.random.bins);
    EXPECT_EQ(a.random.series, b.random.series);
    EXPECT_EQ(a.newPuzzles, b.newPuzzles);
}

TEST(Progress, TheDatabaseCountsAsTheListOfGamesDoesOnEverySchema) {
    const fs::path dir = fs::temp_directory_path() / ("progress_" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path db = dir / "history.sqlite";
    HistoryStore store(db.string());
    const std::vector<MissionInfo> pack = {{"a.tsm", "入門", 5}, {"b.tsm", "初級", 9}};
    Progress none;
    EXPECT_EQ(readProgress(store, pack, none).outcome, Outcome::Kept) << "no file yet: nothing played";
    EXPECT_EQ(none.missions.size(), 2u);
    EXPECT_EQ(none.random.played, 0);

    // Every kind of game the counts must tell apart, played in an order unlike their ids.
    struct Row {
        Mode mode;
        int32_t score;
        const char* file;
        bool finished, practice, solution;
        int64_t at;
    };
    const Row rows[] = {
        {Mode::Random, 40, "", true, false, false, 500},
        {Mode::Random, 10, "", true, false, false, 100},
        {Mode::Random, 99, "", false, false, false, 200},
        {Mode::Random, 98, "", true, true, false, 300},
        {Mode::Random, 97, "", true, false, true, 400},
        {Mode::Daily, 96, "", true, false, false, 450},
        {Mode::Mission, 5, "a.tsm", true, false, false, 10},
        {Mode::Mission, 3, "b.tsm", true, false, false, 20},
        {Mode::Mission, 9, "b.tsm", true, false, true, 30},
        {Mode::Mission, 8, "z.tsm", true, false, false, 40},
        {Mode::Random, 25, "", true, false, false, 100},
    };
    int n = 0;
    for (const Row& r : rows) {
        GameRecord g;
        g.mode = r.mode;
        g.score = r.score;
        g.missionFile = r.file;
        g.finished = r.finished;
        g.practice = r.practice;
        g.solutionUsed = r.solution;
        g.playedAt = r.at;
        g.dailyDate = "2026-12-21";
        // A chain of k scores k(k+1)/2: the only points a click can have.
        const auto chain = [](int k) { return k * (k + 1) / 2; };
        g.clicks = {{1, 0}, {2, chain(n++)}, {3, chain(r.score % 7)}};
        ASSERT_EQ(store.add(g).outcome, Outcome::Kept);
    }
    std::vector<GameRecord> games;
    ASSERT_EQ(store.games(games).outcome, Outcome::Kept);
    const Progress all = summarize(pack, games);
    EXPECT_EQ(all.random.played, 3);
    EXPECT_EQ(all.random.bestChain, 10) << "55 points, from the last Random game's clicks";
    Progress counted;
    ASSERT_EQ(readProgress(store, pack, counted).outcome, Outcome::Kept);
    expectSame(counted, all);

    // A hand edit the rules cannot have is left out and counted by the database as by the list:
    // a score past 2016 without 戻す leaves its game out, and a click past any chain only itself.
    sql(db.c_str(),
        "UPDATE games SET score = 2147483647 WHERE id = 1;"
        " UPDATE clicks SET points = 2000000000 WHERE game_id = 11 AND seq = 1;");
    const StoreStatus read = store.games(games);
    ASSERT_EQ(read.outcome, Outcome::Kept);
    EXPECT_EQ(read.leftOut, 2);
    const Progress listed = summarize(pack, games);
    EXPECT_EQ(listed.random.played, 2);
    EXPECT_EQ(listed.random.bestChain, 4) << "10 points, the last Random game's other click";
    const StoreStatus asked = readProgress(store, pack, counted);
    ASSERT_EQ(asked.outcome, Outcome::Kept);
    EXPECT_EQ(asked.leftOut, 2);
    expectSame(counted, listed);

    // A third-version file keeps no most points with its games: they come from its clicks, and
    // the next game kept puts them in.
    sql(db.c_str(),
        "DROP INDEX games_by_mode; DROP INDEX games_new_by_grade; DROP INDEX games_off_the_rules;"
        " ALTER TABLE games DROP COLUMN most_points; ALTER TABLE games DROP COLUMN grade;"
        " ALTER TABLE games DROP COLUMN target; PRAGMA user_version=3;");
    EXPECT_EQ(readProgress(store, pack, counted).leftOut, 2);
    expectSame(counted, listed);
    GameRecord left;
    left.finished = false;
    ASSERT_EQ(store.add(left).outcome, Outcome::Kept);
    EXPECT_EQ(readProgress(store, pack, counted).leftOut, 2) << "nor is an edit trusted once brought up";
    expectSame(counted, listed);
    fs::remove_all(dir);
}

// New puzzles, grade by grade: the finished games, those that reached their proved best, and the
// longest run of those in the order played (not the order kept). A game left unfinished, a
// practice or one the solution played in counts for nothing and breaks no run.
TEST(Progress, NewPuzzlesCountPlayedSolvedAndTheLongestRunOfSolvesPerGrade) {
    const fs::path dir = fs::temp_directory_path() / ("progress_new_" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path db = dir / "history.sqlite";
    HistoryStore store(db.string());
    struct Case {
        int grade;
        int32_t score, target;
        int64_t at;
        bool finished = true, practice = false, solution = false;
    };
    // Grade 1 in the order played: solve, solve, miss, solve, solve, solve, miss (runs 2, 3);
    // kept out of that order, and with games that must not count between them.
    const Case cases[] = {
        {1, 5, 5, 10},
        {1, 4, 5, 70},
        {1, 9, 5, 20},
        {1, 3, 5, 30},
        {1, 5, 5, 60},
        {1, 5, 5, 40},
        {1, 6, 5, 50},
        {1, 1, 5, 45, false},              // unfinished: breaks nothing
        {1, 1, 5, 55, true, true},         // practice
        {1, 1, 5, 56, true, false, true},  // the solution's
        {3, 0, 7, 15},
        {3, 7, 7, 25},  // 上級 aside, 中級: a miss then a solve
        {4, 12, 12, 35},
    };
    for (const Case& c : cases) {
        GameRecord g;
        g.mode = Mode::New;
        g.grade = c.grade;
        g.target = c.target;
        g.score = c.score;
        g.playedAt = c.at;
        g.finished = c.finished;
        g.practice = c.practice;
        g.solutionUsed = c.solution;
        g.clicks = {{1, 1}};
        ASSERT_EQ(store.add(g).outcome, Outcome::Kept);
    }
    GameRecord random = game(Mode::Random, 3);
    random.playedAt = 46;
    ASSERT_EQ(store.add(random).outcome, Outcome::Kept) << "another mode between them breaks no run";
    const std::vector<NewPuzzleProgress> expected = {{1, 7, 5, 3}, {3, 2, 1, 1}, {4, 1, 1, 1}};
    Progress counted;
    ASSERT_EQ(readProgress(store, {}, counted).outcome, Outcome::Kept);
    EXPECT_EQ(counted.newPuzzles, expected);
    EXPECT_EQ(counted.random.played, 1) << "new puzzles are not Random games";
    std::vector<GameRecord> games;
    ASSERT_EQ(store.games(games).outcome, Outcome::Kept);
    EXPECT_EQ(summarize({}, games).newPuzzles, expected);

    // A grade or a best a hand edit spoilt leaves its game out of the counts, and counted.
    sql(db.c_str(),
        "UPDATE games SET grade = 9 WHERE played_at = 10; UPDATE games SET target = 'x' WHERE "
        "played_at = 35;");
    const StoreStatus s = readProgress(store, {}, counted);
    EXPECT_EQ(s.leftOut, 2);
    EXPECT_EQ(counted.newPuzzles, (std::vector<NewPuzzleProgress>{{1, 6, 4, 3}, {3, 2, 1, 1}}));
    fs::remove_all(dir);
}

TEST(Progress, TheScoresOverTimeKeepEveryGamesExtremesInABoundedNumberOfPoints) {
    for (int64_t count : {1, 9, 499, 500, 501, 1237, 100000}) {
        std::vector<int32_t> scores;
        for (int64_t i = 0; i < count; ++i) scores.push_back(static_cast<int32_t>((i * 7919) % 101));
        scores[static_cast<size_t>(count / 3)] = 5000;  // one great game among many
        const int32_t best = *std::max_element(scores.begin(), scores.end());
        ScoreSeries series(count, best);
        for (int32_t s : scores) series.add(s);
        const auto points = series.series();
        EXPECT_EQ(points.size(), static_cast<size_t>(std::min<int64_t>(count, kSeriesPoints))) << count;
        // The points cover the games in order, one run each, and hold each run's extremes and the
        // running mean's, as the games one by one give them.
        int64_t next = 0;
        double sum = 0;
        for (const SeriesPoint& p : points) {
            ASSERT_EQ(p.first, next) << count;
            ASSERT_GE(p.last, p.first);
            int32_t low = INT32_MAX, high = INT32_MIN;
            double meanLow = 1e18, meanHigh = -1e18;
            for (int64_t i = p.first; i <= p.last; ++i) {
                const int32_t s = scores[static_cast<size_t>(i)];
                low = std::min(low, s);
                high = std::max(high, s);
                sum += s;
                if (i >= 10) sum -= scores[static_cast<size_t>(i - 10)];
                const double mean = sum / static_cast<double>(std::min<int64_t>(i + 1, 10));
                meanLow = std::min(meanLow, mean);
                meanHigh = std::max(meanHigh, mean);
            }
            EXPECT_EQ(p.low, low);
            EXPECT_EQ(p.high, high);
            EXPECT_NEAR(p.meanLow, meanLow, 1e-9);
            EXPECT_NEAR(p.meanHigh, meanHigh, 1e-9);
            next = p.last + 1;
        }
        EXPECT_EQ(next, count);
        int counted = 0;
        for (const Bin& b : series.bins()) counted += b.count;
        EXPECT_EQ(counted, count);
        EXPECT_LE(series.bins().size(), 11u);
    }
}

}  // namespace
