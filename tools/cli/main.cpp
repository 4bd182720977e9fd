// tessaron-cli: puzzle files and the rules of the game from the command line.
#include <cstring>
#include <iostream>

#include "Cli.h"

namespace {

struct Subcommand {
    const char* name;
    int (*run)(const tessaron::cli::Args&);
    const char* usage;
};

const Subcommand kSubcommands[] = {
    {"show", tessaron::cli::runShow, "show [--json] FILE"},
    {"launch", tessaron::cli::runLaunch, "launch [--json] FILE CELL..."},
    {"new", tessaron::cli::runNew, "new [--seed N] [--force] FILE"},
    {"solve", tessaron::cli::runSolve, "solve [--json] [--seconds S] FILE"},
};

int usage() {
    std::cerr << "usage:\n";
    for (const auto& s : kSubcommands) std::cerr << "  tessaron-cli " << s.usage << '\n';
    return tessaron::cli::kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    for (const auto& s : kSubcommands) {
        if (std::strcmp(argv[1], s.name) == 0) return s.run(tessaron::cli::Args(argv + 2, argv + argc));
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        usage();
        return tessaron::cli::kOk;
    }
    return usage();
}
