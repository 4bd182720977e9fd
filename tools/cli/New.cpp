#include <sys/stat.h>

#include <memory>

#include "Cli.h"
#include "engine/Commands.h"
#include "files/PuzzleRecord.h"

namespace tessaron::cli {

int runNew(const Args& args) {
    const char* kUsageText = "usage: tessaron-cli new [--seed N] [--force] FILE";
    std::string path;
    bool force = false;
    std::unique_ptr<RandomSource> random;
    for (size_t i = 0; i < args.size(); ++i) {
        long long seed = 0;
        if (args[i] == "--seed") {
            if (i + 1 >= args.size() || !parseInt(args[i + 1], seed) || seed < 0 || seed > 0xFFFFFFFFLL)
                return fail(kUsage, "new: --seed takes a whole number from 0 to 4294967295");
            random = std::make_unique<SystemRandom>(static_cast<unsigned>(seed));
            ++i;
        } else if (args[i] == "--force") {
            force = true;
        } else if (path.empty()) {
            path = args[i];
        } else {
            return fail(kUsage, kUsageText);
        }
    }
    if (path.empty()) return fail(kUsage, kUsageText);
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
