// SPDX-License-Identifier: MIT
// New puzzles of each grade: how long each seed takes to deal and prove on one core, with the
// median and the longest by grade, and the total for the lot (the suite proves a share of them).
//
//   build/bench/new_puzzles [--seeds=N]     (seeds 1 to N of every grade, 50 by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/BoardCode.h"
#include "files/NewPuzzle.h"

using namespace tessaron;

int main(int argc, char** argv) {
    int seeds = 50;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--seeds=", 8) == 0) seeds = std::max(1, std::atoi(argv[i] + 8));
    double all = 0;
    for (int g = 0; g < kGradeCount; ++g) {
        std::vector<double> times;
        for (int s = 1; s <= seeds; ++s) {
            const auto t0 = std::chrono::steady_clock::now();
            const DailyPuzzle p = *dealNewPuzzle(g, uint64_t(s));
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            times.push_back(t);
            all += t;
            if (s <= 3)
                std::printf("%s seed %d: %s best %d, %d candidates, %.3f s\n", p.gradeWord(), s,
                            encodeBoardCode(p.cells).c_str(), p.best, p.candidates, t);
        }
        std::sort(times.begin(), times.end());
        double sum = 0;
        for (double t : times) sum += t;
        std::printf("%s: %d seeds in %.2f s, median %.3f s, longest %.3f s\n", dailyGrade(g).word, seeds, sum,
                    times[times.size() / 2], times.back());
    }
    std::printf("all: %.2f s\n", all);
}
