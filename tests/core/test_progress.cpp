// SPDX-License-Identifier: MIT
// What the progress window is told: missions solved grade by grade, the Random games' summary,
// and the histogram's bands. Practice and the solution's games count for neither.
#include <gtest/gtest.h>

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
    EXPECT_EQ(p.random.scores, (std::vector<int32_t>{10, 30, 20}));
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

}  // namespace
