// SPDX-License-Identifier: MIT
// `tessaron-cli solve` from the outside: its output forms, its exit statuses, and moves that
// `tessaron-cli launch` replays to the best score.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "engine/Board.h"
#include "files/PuzzleRecord.h"

namespace fs = std::filesystem;
using namespace tessaron;

namespace {

// The tool is built beside this test: <build>/tests/<test> and <build>/tools/tessaron-cli.
fs::path cliPath() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / "tessaron-cli";
}

struct CliRun {
    int status = -1;
    std::string out, err;
};

CliRun run(const std::string& args) {
    static int counter = 0;
    const fs::path errFile = fs::temp_directory_path() /
                             ("solver_cli_err_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    const std::string command = "'" + cliPath().string() + "' " + args + " 2>'" + errFile.string() + "'";
    CliRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    fs::remove(errFile);
    return r;
}

class SolveCli : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("solver_cli_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string puzzle(const std::string& name, const std::array<int16_t, 64>& cells) {
        MissionRecord rec;
        rec.cells = cells;
        const std::string path = (dir_ / name).string();
        EXPECT_EQ(writeRecord(path, rec), "");
        return path;
    }

    fs::path dir_;
};

std::array<int16_t, 64> rowOfFour() {
    std::array<int16_t, 64> c;
    c.fill(TileEmpty);
    for (int cell : {8, 9, 10, 11}) c[cell] = 1;  // each pointing at the next: one chain of 3
    c[63] = TileFace;
    return c;
}

}  // namespace

TEST_F(SolveCli, JsonAndPlainWords) {
    const std::string file = puzzle("row.tsm", rowOfFour());
    const CliRun j = run("solve --json '" + file + "'");
    EXPECT_EQ(j.status, 0) << j.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        j.out, m,
        std::regex(
            R"(\{"best":6,"moves":\[8\],"exact":true,"bound":6,"states":[0-9]+,"seconds":[0-9]+\.[0-9]{3},"code":"1[0-9A-Z]{57}"\}\n)")))
        << j.out;

    const CliRun plain = run("solve --seconds 0.5 '" + file + "'");
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.out.find("best: 600, no game does better\nmoves: 8\n"), std::string::npos) << plain.out;
}

// A dealt board is not finished in a third of a second (on two threads, as asked): the answer is
// not claimed best, and the bound it gives (in both forms) is no less than the best found.
TEST_F(SolveCli, AnUnfinishedSolveGivesItsBound) {
    const std::string file = (dir_ / "dealt.tsm").string();
    ASSERT_EQ(run("new --seed 3 '" + file + "'").status, 0);
    const CliRun j = run("solve --json --seconds 0.3 --threads 2 '" + file + "'");
    ASSERT_EQ(j.status, 0) << j.err;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(j.out, m, std::regex(R"("best":([0-9]+),.*"exact":false,"bound":([0-9]+),)")))
        << j.out;
    EXPECT_GT(std::stoi(m[1].str()), 0);
    EXPECT_GE(std::stoi(m[2].str()), std::stoi(m[1].str()));

    const CliRun plain = run("solve --seconds 0.3 '" + file + "'");
    EXPECT_TRUE(std::regex_search(plain.out, std::regex("\nbound: no game scores more than [0-9]+00\n")))
        << plain.out;
}

TEST_F(SolveCli, MovesReplayToTheBest) {
    std::array<int16_t, 64> cells;
    cells.fill(TileEmpty);
    const std::map<int, int> tiles = {{8, 1}, {11, 1}, {12, 1}, {13, 1}, {16, 13},
                                      {3, 2}, {40, 6}, {44, 3}, {63, 17}};
    for (auto [cell, code] : tiles) cells[cell] = static_cast<int16_t>(code);
    const std::string file = puzzle("mixed.tsm", cells);
    const CliRun j = run("solve --json '" + file + "'");
    ASSERT_EQ(j.status, 0) << j.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(j.out, m, std::regex(R"("best":([0-9]+),"moves":\[([0-9,]*)\])")));
    std::string clicks = m[2].str();
    std::replace(clicks.begin(), clicks.end(), ',', ' ');
    const CliRun replay = run("launch '" + file + "' " + clicks);
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_NE(replay.out.find("score: " + m[1].str() + "00\n"), std::string::npos) << replay.out;
    EXPECT_NE(replay.out.find("game over\nscore:"), std::string::npos) << "the last click ends the game\n"
                                                                       << replay.out;
}

TEST_F(SolveCli, ErrorsNameTheFileOrTheUsage) {
    const std::string good = puzzle("row.tsm", rowOfFour());
    const std::string shortFile = (dir_ / "short.tsm").string();
    std::ofstream(shortFile) << "not a puzzle";

    struct Case {
        std::string args;
        int status;
        std::string inMessage;
    };
    const Case cases[] = {
        {"solve '" + shortFile + "'", 1, "short.tsm"},
        {"solve '" + (dir_ / "missing.tsm").string() + "'", 1, "missing.tsm"},
        {"solve '" + dir_.string() + "'", 1, "folder"},
        {"solve", 2, "usage"},
        {"solve --seconds '" + good + "'", 2, "--seconds"},
        {"solve --seconds 0 '" + good + "'", 2, "--seconds"},
        {"solve --seconds nan '" + good + "'", 2, "--seconds"},
        {"solve --seconds 1e9 '" + good + "'", 2, "--seconds"},
        {"solve --threads 257 '" + good + "'", 2, "--threads"},
        {"solve --threads -1 '" + good + "'", 2, "--threads"},
        {"solve --threads two '" + good + "'", 2, "--threads"},
        {"solve --threads 1.5 '" + good + "'", 2, "whole number of threads"},
        {"solve --threads '' '" + good + "'", 2, "--threads"},
        {"solve --fast '" + good + "'", 2, "usage"},
        {"solve '" + good + "' '" + good + "'", 2, "usage"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << "\n" << r.err;
    }
}
