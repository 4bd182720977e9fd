#include <iostream>
#include <sstream>

#include "Cli.h"
#include "engine/Chain.h"
#include "engine/Commands.h"
#include "play/Playback.h"

namespace tessaron::cli {

namespace {

struct ChainResult {
    int cell = 0;
    std::vector<std::pair<int, int>> steps;  // (StepCode, StepCell)
    int32_t points = 0;
    bool over = false;
};

// One click, played to its end by the same playback the window uses, without delays.
ChainResult click(Game& g, int cell, SilentChannels& silent) {
    ChainResult r;
    r.cell = cell;
    CellPress(g, cell);
    if (g.PlayState != "Go") {
        r.over = TestClear(g);
        return r;
    }
    for (int k = 0; k < g.script.StepCount; ++k) r.steps.emplace_back(g.script.StepCode[k], g.script.StepCell[k]);
    const int32_t before = g.CurScore;
    bool ended = false;
    g.gameEnd = [&ended] { ended = true; };  // no restart: the board stays as the chain left it
    while (g.PlayState != "Ready") TimerTick(g, silent);
    r.points = g.CurScore - before;
    r.over = ended;
    return r;
}

}  // namespace

int runLaunch(const LaunchOptions& options) {
    const bool json = options.json;
    const std::string& path = options.path;
    const std::vector<int>& cells = options.cells;

    MissionRecord rec;
    if (!loadPuzzle(path, rec)) return kFailure;
    Game g;
    g.MissionBoard = rec;
    MissionMake(g);
    SilentChannels silent;

    std::vector<ChainResult> chains;
    for (int c : cells) chains.push_back(click(g, c, silent));

    std::ostringstream out;
    if (json) {
        out << "{\"chains\":[";
        for (size_t i = 0; i < chains.size(); ++i) {
            const auto& r = chains[i];
            out << (i ? "," : "") << "{\"cell\":" << r.cell << ",\"steps\":[";
            for (size_t k = 0; k < r.steps.size(); ++k)
                out << (k ? "," : "") << "[" << r.steps[k].first << "," << r.steps[k].second << "]";
            out << "],\"points\":" << r.points << ",\"over\":" << (r.over ? "true" : "false") << "}";
        }
        out << "],\"cells\":" << jsonCells(g.WorkBoard.cells) << ",\"score\":" << g.CurScore << "}\n";
    } else {
        for (const auto& r : chains) {
            out << "click " << r.cell << ": ";
            if (r.steps.empty()) {
                out << "nothing launched";
            } else {
                out << r.steps.size() << " steps,";
                for (const auto& [code, cell] : r.steps) out << " " << code << "@" << cell;
                out << "; " << r.points << (r.points == 1 ? " point" : " points");
            }
            out << (r.over ? "; game over" : "") << '\n';
        }
        out << "score: " << g.CurScore << " (" << screenScore(g.CurScore) << ")\n";
    }
    std::cout << out.str();
    return kOk;
}

}  // namespace tessaron::cli
