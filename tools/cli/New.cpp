#include <memory>

#include "Cli.h"
#include "engine/Deal.h"
#include "files/PuzzleRecord.h"

namespace tessaron::cli {

int runNew(const NewOptions& options) {
    const std::string& path = options.path;
    std::unique_ptr<RandomSource> random;
    if (options.seed) random = std::make_unique<SystemRandom>(*options.seed);
    if (!random) random = std::make_unique<SystemRandom>();

    MissionRecord rec;
    dealBoard(*random, rec.cells);
    const std::string err = writeRecord(path, rec);
    return err.empty() ? kOk : fail(kFailure, err);
}

}  // namespace tessaron::cli
