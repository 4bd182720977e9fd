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

int runLaunch(const Args& args) {
    const char* kUsageText = "usage: tessaron-cli launch [--json] FILE CELL...";
    bool json = false;
    std::string path;
    std::vector<int> cells;
    for (const auto& a : args) {
        long long n = 0;
        if (a == "--json") {
            json = true;
        } else if (path.empty()) {
            path = a;
        } else if (parseInt(a, n) && n >= 0 && n < kCellCount) {
            cells.push_back(static_cast<int>(n));
        } else {
            return fail(kUsage, "launch: a cell is a number from 0 to 63, not \"" + a + "\"");
        }
    }
    if (path.empty()) return fail(kUsage, kUsageText);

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
