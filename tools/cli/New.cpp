// SPDX-License-Identifier: MIT
#include <sys/stat.h>

#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "Cli.h"
#include "engine/BoardCode.h"
#include "engine/Deal.h"
#include "files/NewPuzzle.h"
#include "files/PuzzleRecord.h"

namespace tessaron::cli {

int runNew(const NewOptions& options) {
    const std::string& path = options.path;
    MissionRecord rec;
    if (options.code) {
        // A code that is refused writes nothing, whatever is at the path.
        const std::string& code = *options.code;
        if (const CodeProblem p =
                isBoardLink(code) ? decodeBoardLink(code, rec.cells) : decodeBoardCode(code, rec.cells))
            return fail(kFailure, code + ": " + describeCodeProblem(p));
    }

    // Whatever is there (a puzzle, a file that is no puzzle, a link) is only replaced on request.
    struct stat st {};
    if (!options.force && ::lstat(path.c_str(), &st) == 0)
        return fail(kFailure, path + ": already exists; --force writes a new puzzle over it");

    std::string told;
    if (options.grade) {
        const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
        const DailyPuzzle p = *dealNewPuzzle(*options.grade, seed);
        rec.cells = p.cells;
        // The proved best stands as the puzzle's best: the target is to reach it.
        rec.best = p.best;
        rec.setHolderName(std::string_view("無し"));
        std::ostringstream out;
        out << "seed:  " << seed << '\n'
            << "code:  " << encodeBoardCode(p.cells) << '\n'
            << "grade: " << p.gradeWord() << '\n'
            << "best:  " << p.best << (p.best == 1 ? " point" : " points") << " (" << screenScore(p.best)
            << "), no game does better\n";
        told = out.str();
    } else if (!options.code) {
        std::unique_ptr<RandomSource> random;
        if (options.seed)
            random = std::make_unique<SystemRandom>(*options.seed);
        else
            random = std::make_unique<SystemRandom>();
        dealBoard(*random, rec.cells);
    }
    const std::string err = writeRecord(path, rec);
    if (!err.empty()) return fail(kFailure, err);
    std::cout << told;
    return kOk;
}

}  // namespace tessaron::cli
