// SPDX-License-Identifier: MIT
// Makes the mission pack: puzzles dealt from fixed seeds, each solved exactly, rated against the
// greedy player and sorted into four grades.
//
//   tessaron-make-missions OUTPUT_FOLDER       writes the puzzles and manifest.tsv there
//   tessaron-make-missions --survey GRADE N    prints N candidates of a grade with their ratings
//
// A grade says how many tiles its boards hold and how far the best game must lie above the
// greedy one (best / greedy), and how much searching a proof may take. Within a grade the
// puzzles are ordered by that ratio and the search effort, so each grade gets harder as it goes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/Chain.h"
#include "files/Grades.h"
#include "files/PuzzleRecord.h"
#include "solver/Solver.h"

using namespace tessaron;
namespace fs = std::filesystem;

namespace {

struct Grade {
    PuzzleGrade limits;
    unsigned seed;
};

constexpr int kPerGrade = 10;
// States, not seconds, limit the proof: the pack is then the same on every machine.
constexpr uint64_t kStateLimit = 4'000'000;

const Grade kGrades[] = {
    {kPackGrades[0], 11},
    {kPackGrades[1], 22},
    {kPackGrades[2], 33},
    {kPackGrades[3], 44},
};

struct Candidate {
    BoardCells cells{};
    int32_t best = 0, greedy = 0;
    uint64_t states = 0;
    bool exact = false;
    double ratio() const { return greedy > 0 ? double(best) / greedy : 99.0; }
    double difficulty() const { return ratio() * std::log10(10.0 + double(states)); }
};

BoardCells deal(std::mt19937& rng, const PuzzleGrade& gr) {
    BoardCells cells;
    cells.fill(TileEmpty);
    std::uniform_int_distribution<int> tiles(gr.tilesMin, gr.tilesMax);
    std::uniform_int_distribution<int> pos(0, gr.span - 1);
    // Short reaches meet more often; long ones give the far shots that make an order matter.
    std::discrete_distribution<int> reach({5, 4, 2, 1});
    std::uniform_int_distribution<int> dir(0, 3);
    const int n = tiles(rng);
    std::uniform_int_distribution<int> offset(0, 8 - gr.span);
    const int top = offset(rng), left = offset(rng);
    auto freeCell = [&] {
        for (;;) {
            const int c = (top + pos(rng)) * 8 + left + pos(rng);
            if (cells[c] == TileEmpty) return c;
        }
    };
    cells[freeCell()] = TileFace;
    for (int i = 0; i < n; ++i) cells[freeCell()] = static_cast<int16_t>(reach(rng) * 4 + dir(rng));
    return cells;
}

Candidate rate(const BoardCells& cells) {
    Candidate c;
    c.cells = cells;
    c.greedy = PlayGreedy(cells).total;
    solver::SolveOptions o;
    o.seconds = 60.0;
    o.maxStates = kStateLimit;
    o.tableBytes = size_t{32} << 20;
    o.beamBytes = size_t{8} << 20;
    const solver::SolveResult r = solver::solve(cells, o);
    c.best = r.best;
    c.states = r.states;
    c.exact = r.exact;
    return c;
}

bool fits(const Candidate& c, const PuzzleGrade& gr) {
    return c.exact && c.greedy > 0 && c.best > c.greedy && c.ratio() >= gr.ratioMin &&
           c.ratio() < gr.ratioMax && c.states >= gr.statesMin && c.states <= gr.statesMax;
}

std::vector<Candidate> pick(const Grade& gr) {
    std::mt19937 rng(gr.seed);
    std::vector<Candidate> out;
    for (int tries = 0; out.size() < kPerGrade && tries < 20000; ++tries) {
        const Candidate c = rate(deal(rng, gr.limits));
        if (fits(c, gr.limits)) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Candidate& a, const Candidate& b) { return a.difficulty() < b.difficulty(); });
    return out;
}

int survey(int grade, int n) {
    const Grade& gr = kGrades[grade];
    std::mt19937 rng(gr.seed);
    for (int i = 0; i < n; ++i) {
        const Candidate c = rate(deal(rng, gr.limits));
        std::printf("%d tiles=%d best=%d greedy=%d ratio=%.2f states=%llu exact=%d fits=%d\n", i,
                    ArrowCount(c.cells), c.best, c.greedy, c.ratio(), (unsigned long long)c.states, c.exact,
                    fits(c, gr.limits));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--survey")
        return survey(std::atoi(argv[2]), std::atoi(argv[3]));
    static const char* const usage = "usage: tessaron-make-missions OUTPUT_FOLDER | --survey GRADE N\n";
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    // Any other argument that starts with "-" is a mistyped option, never a folder to deal into.
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    std::ofstream manifest(out / "manifest.tsv", std::ios::binary);
    manifest << "# file\tgrade\tbest\tgreedy\tstates\n";
    int number = 0;
    for (const Grade& gr : kGrades) {
        ++number;
        const std::vector<Candidate> chosen = pick(gr);
        if (chosen.size() < kPerGrade) {
            std::fprintf(stderr, "grade %s: only %zu puzzles found\n", gr.limits.word, chosen.size());
            return 1;
        }
        for (size_t i = 0; i < chosen.size(); ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%d-%s-%02zu.tsm", number, gr.limits.word, i + 1);
            MissionRecord rec;
            rec.cells = chosen[i].cells;
            rec.best = 0;
            rec.setHolderName(std::string_view("無し"));
            if (const std::string err = writeRecord((out / name).string(), rec); !err.empty()) {
                std::fprintf(stderr, "%s: %s\n", name, err.c_str());
                return 1;
            }
            manifest << name << '\t' << gr.limits.word << '\t' << chosen[i].best << '\t' << chosen[i].greedy
                     << '\t' << chosen[i].states << '\n';
            std::printf("%s best=%d greedy=%d ratio=%.2f states=%llu\n", name, chosen[i].best,
                        chosen[i].greedy, chosen[i].ratio(), (unsigned long long)chosen[i].states);
        }
    }
    return 0;
}
