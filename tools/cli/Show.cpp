#include <iostream>

#include "Cli.h"

namespace tessaron::cli {

namespace {

// Two characters a cell: direction and reach for an arrow, " ." empty, "@@" the face, "#n" a foreign code.
std::string cellText(int code) {
    if (isArrow(code)) {
        static const char kDir[] = {'^', '>', 'v', '<'};
        return std::string{kDir[code % 4], static_cast<char>('1' + code / 4)};
    }
    if (code == TileEmpty) return " .";
    if (code == TileFace) return "@@";
    return "#" + std::to_string(code % 10);
}

}  // namespace

int runShow(const Args& args) {
    bool json = false;
    std::string path;
    for (const auto& a : args) {
        if (a == "--json") {
            json = true;
        } else if (path.empty() && (a.empty() || a[0] != '-' || a == "-")) {
            path = a;
        } else {
            return fail(kUsage, "usage: tessaron-cli show [--json] FILE");
        }
    }
    if (path.empty()) return fail(kUsage, "usage: tessaron-cli show [--json] FILE");

    MissionRecord rec;
    if (!loadPuzzle(path, rec)) return kFailure;
    if (json) {
        std::cout << "{\"cells\":" << jsonCells(rec.cells) << ",\"best\":" << rec.best
                  << ",\"holder\":" << jsonString(rec.holderName()) << "}\n";
        return kOk;
    }
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) std::cout << (col ? " " : "") << cellText(rec.cells[row * 8 + col]);
        std::cout << '\n';
    }
    std::cout << "best:   " << screenScore(rec.best) << '\n' << "holder: " << rec.holderName() << '\n';
    return kOk;
}

}  // namespace tessaron::cli
