#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "Cli.h"
#include "solver/Solver.h"

namespace tessaron::cli {

namespace {

constexpr const char* kSolveUsage = "usage: tessaron-cli solve [--json] [--seconds S] FILE";
constexpr double kMaxSeconds = 1e6;

bool parseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty() && std::isfinite(out) && out > 0 && out <= kMaxSeconds;
}

std::string fixed3(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

int runSolve(const Args& args) {
    bool json = false;
    double seconds = 10.0;
    std::string path;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--seconds") {
            if (i + 1 >= args.size() || !parseSeconds(args[i + 1], seconds))
                return fail(kUsage, "solve: --seconds takes a number of seconds above 0 and up to 1000000");
            ++i;
        } else if (path.empty() && (a.empty() || a[0] != '-' || a == "-")) {
            path = a;
        } else {
            return fail(kUsage, kSolveUsage);
        }
    }
    if (path.empty()) return fail(kUsage, kSolveUsage);

    MissionRecord rec;
    if (!loadPuzzle(path, rec)) return kFailure;
    solver::SolveOptions options;
    options.seconds = seconds;
    const solver::SolveResult r = solver::solve(rec.cells, options);

    std::ostringstream out;
    if (json) {
        out << "{\"best\":" << r.best << ",\"moves\":[";
        for (size_t i = 0; i < r.moves.size(); ++i) out << (i ? "," : "") << r.moves[i];
        out << "],\"exact\":" << (r.exact ? "true" : "false") << ",\"bound\":" << r.bound << ",\"states\":" << r.states
            << ",\"seconds\":" << fixed3(r.seconds) << "}\n";
    } else {
        out << "best: " << r.best << (r.best == 1 ? " point" : " points") << " (" << screenScore(r.best) << ")"
            << (r.exact ? ", no game does better" : ", the best found in the time allowed") << '\n';
        if (!r.exact)
            out << "bound: no game earns more than " << r.bound << (r.bound == 1 ? " point" : " points") << " ("
                << screenScore(r.bound) << ")\n";
        out << "moves:";
        if (r.moves.empty()) out << " none";
        for (int m : r.moves) out << ' ' << m;
        out << '\n' << "searched: " << r.states << " boards in " << fixed3(r.seconds) << " s\n";
    }
    std::cout << out.str();
    return kOk;
}

}  // namespace tessaron::cli
