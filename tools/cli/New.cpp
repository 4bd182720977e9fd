// SPDX-License-Identifier: MIT
#include <sys/stat.h>

#include <memory>

#include "Cli.h"
#include "engine/Deal.h"
#include "files/PuzzleRecord.h"

namespace tessaron::cli {

int runNew(const NewOptions& options) {
    const std::string& path = options.path;
    std::unique_ptr<RandomSource> random;
    if (options.seed) random = std::make_unique<SystemRandom>(*options.seed);
    const bool force = options.force;
    if (!random) random = std::make_unique<SystemRandom>();

    // Whatever is there (a puzzle, a file that is no puzzle, a link) is only replaced on request.
    struct stat st {};
    if (!force && ::lstat(path.c_str(), &st) == 0)
        return fail(kFailure, path + ": already exists; --force writes a new puzzle over it");

    MissionRecord rec;
    dealBoard(*random, rec.cells);
    const std::string err = writeRecord(path, rec);
    return err.empty() ? kOk : fail(kFailure, err);
}

}  // namespace tessaron::cli
