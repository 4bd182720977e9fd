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

int runShow(const ShowOptions& options) {
    const bool json = options.json;
    const std::string& path = options.path;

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
