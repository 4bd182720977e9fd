// SPDX-License-Identifier: MIT
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "Cli.h"
#include "solver/Solver.h"

namespace tessaron::cli {

namespace {

std::string fixed3(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

int runSolve(const SolveOptions& given) {
    const bool json = given.json;
    const std::string& path = given.path;

    MissionRecord rec;
    if (!loadPuzzle(path, rec)) return kFailure;
    solver::SolveOptions options;
    options.seconds = given.seconds;
    options.threads = given.threads;
    const solver::SolveResult r = solver::solve(rec.cells, options);

    std::ostringstream out;
    if (json) {
        out << "{\"best\":" << r.best << ",\"moves\":[";
        for (size_t i = 0; i < r.moves.size(); ++i) out << (i ? "," : "") << r.moves[i];
        out << "],\"exact\":" << (r.exact ? "true" : "false") << ",\"bound\":" << r.bound
            << ",\"states\":" << r.states << ",\"seconds\":" << fixed3(r.seconds)
            << ",\"code\":" << jsonCode(rec.cells) << "}\n";
    } else {
        out << "best: " << screenScore(r.best)
            << (r.exact ? ", no game does better" : ", the best found in the time allowed") << '\n';
        if (!r.exact) out << "bound: no game scores more than " << screenScore(r.bound) << '\n';
        out << "moves:";
        if (r.moves.empty()) out << " none";
        for (int m : r.moves) out << ' ' << m;
        out << '\n' << "searched: " << r.states << " boards in " << fixed3(r.seconds) << " s\n";
    }
    std::cout << out.str();
    return kOk;
}

}  // namespace tessaron::cli
