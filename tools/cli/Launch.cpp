// SPDX-License-Identifier: MIT
#include <iostream>
#include <sstream>

#include "Cli.h"
#include "engine/Chain.h"

namespace tessaron::cli {

int runLaunch(const LaunchOptions& options) {
    const bool json = options.json;
    const std::string& path = options.path;
    // A game link's clicks come first; the CELLs given play on from where they end.
    std::vector<int> cells;
    MissionRecord rec;
    if (!loadPuzzle(path, rec, &cells)) return kFailure;
    cells.insert(cells.end(), options.cells.begin(), options.cells.end());
    // After the end of the game the board stays as the last chain left it; the game does not
    // restart.
    BoardCells board = rec.cells;
    int32_t score = 0;
    std::vector<ClickResult> chains;
    for (int c : cells) {
        chains.push_back(ResolveClick(board, c));
        board = chains.back().cells;
        score += chains.back().points;
    }

    std::ostringstream out;
    if (json) {
        out << "{\"chains\":[";
        for (size_t i = 0; i < chains.size(); ++i) {
            const ClickResult& r = chains[i];
            out << (i ? "," : "") << "{\"cell\":" << cells[i] << ",\"steps\":[";
            for (int k = 0; k < r.script.StepCount; ++k)
                out << (k ? "," : "") << "[" << r.script.StepCode[k] << "," << r.script.StepCell[k] << "]";
            out << "],\"points\":" << r.points << ",\"over\":" << (r.over ? "true" : "false") << "}";
        }
        out << "],\"cells\":" << jsonCells(board) << ",\"score\":" << score
            << ",\"code\":" << jsonCode(rec.cells) << "}\n";
    } else {
        for (size_t i = 0; i < chains.size(); ++i) {
            const ClickResult& r = chains[i];
            out << "click " << cells[i] << ": ";
            if (!r.launched()) {
                out << "nothing launched";
            } else {
                out << r.script.StepCount << " steps,";
                for (int k = 0; k < r.script.StepCount; ++k)
                    out << " " << r.script.StepCode[k] << "@" << r.script.StepCell[k];
                out << "; scores " << screenScore(r.points);
            }
            out << (r.over ? "; game over" : "") << '\n';
        }
        out << "score: " << screenScore(score) << '\n';
    }
    std::cout << out.str();
    return kOk;
}

}  // namespace tessaron::cli
