// SPDX-License-Identifier: MIT
// The game a player makes who follows ﾋﾝﾄ on every move: on each dealt board of the seeds given,
// from every position a solve of SECONDS on THREADS threads (0: one per processor), to the end.
// Each hint is the game's own (play/HintRule.h): the search builds on the best game known from
// the position, its game is learnt, and the first click of the best game known is played. With
// --forget nothing is kept between the searches, so each hint is the first click of that
// search's game (played on greedily where it stops short).
// Prints each seed's score and the mean.
//
//   bench_hint_game [--forget] SECONDS THREADS SEED...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Chain.h"
#include "engine/Deal.h"
#include "play/HintRule.h"
#include "play/KnownGames.h"
#include "solver/Solver.h"

using namespace tessaron;

namespace {

int32_t playHints(BoardCells cells, double seconds, unsigned threads, bool forget) {
    KnownGames known;
    int32_t total = 0;
    for (int clicks = 0; !TestClear(cells) && clicks < 63 * 8; ++clicks) {
        if (forget) known = KnownGames{};
        solver::SolveOptions o;
        o.seconds = seconds;
        o.threads = threads;
        if (const KnownGame* k = known.best(cells)) o.known = k->moves;
        const int click = LearnHint(known, cells, solver::solve(cells, o).moves);
        if (click < 0) break;
        const ClickResult c = ResolveClick(cells, click);
        if (!c.launched()) break;
        cells = c.cells;
        total += c.points;
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    const bool forget = argc > 1 && std::strcmp(argv[1], "--forget") == 0;
    if (forget) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_hint_game [--forget] SECONDS THREADS SEED...\n");
        return 2;
    }
    const double seconds = std::strtod(argv[1], nullptr);
    const unsigned threads = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    double sum = 0;
    int boards = 0;
    for (int i = 3; i < argc; ++i) {
        const unsigned seed = static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10));
        SystemRandom random(seed);
        BoardCells cells;
        dealBoard(random, cells);
        const int32_t total = playHints(cells, seconds, threads, forget);
        std::printf("%u %d\n", seed, total);
        std::fflush(stdout);
        sum += total;
        ++boards;
    }
    std::printf("mean %.2f\n", boards ? sum / boards : 0.0);
    return 0;
}
