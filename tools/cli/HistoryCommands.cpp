// SPDX-License-Identifier: MIT
#include "HistoryCommands.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "engine/BoardCode.h"
#include "history/History.h"
#include "history/Review.h"

namespace tessaron::cli {

namespace {

struct HistoryArgs {
    bool json = false;
    std::string db;
};

struct ReviewArgs {
    bool json = false;
    std::string seconds;
    std::string path;
    std::vector<int> cells;
};

std::string isoTime(int64_t t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

const char* flag(bool b) { return b ? "true" : "false"; }

// The start board's code: the one kept with the game, or for a game kept before codes were
// kept, the code its cells give; none for a board with a foreign cell.
std::string gameCode(const history::GameRecord& g) {
    return g.boardCode.empty() ? encodeBoardCode(g.start) : g.boardCode;
}

std::string troubleText(const history::StoreStatus& s) {
    switch (s.outcome) {
        case history::Outcome::Busy: return "the history is held by another program: " + s.detail;
        case history::Outcome::ReadOnly: return "the history cannot be read: " + s.detail;
        default: return "the history cannot be read: " + s.detail;
    }
}

int runHistory(const HistoryArgs& args) {
    const bool named = !args.db.empty();
    const std::string path = named ? args.db : history::defaultDatabasePath();
    if (path.empty()) return fail(kFailure, "no data folder: set XDG_DATA_HOME or HOME, or give --db");
    std::error_code ec;
    if (named && !std::filesystem::exists(path, ec)) return fail(kFailure, "no history at \"" + path + "\"");
    std::vector<history::GameRecord> games;
    const history::StoreStatus s = history::HistoryStore(path).games(games);
    if (s.outcome != history::Outcome::Kept) return fail(kFailure, troubleText(s));

    std::ostringstream out;
    if (args.json) {
        out << "{\"games\":[";
        for (size_t i = 0; i < games.size(); ++i) {
            const auto& g = games[i];
            out << (i ? "," : "") << "{\"id\":" << g.id << ",\"mode\":\"" << history::modeName(g.mode)
                << "\",\"played_at\":\"" << isoTime(g.playedAt) << "\",\"board\":" << jsonCells(g.start)
                << ",\"code\":" << (gameCode(g).empty() ? "null" : jsonString(gameCode(g)))
                << ",\"clicks\":[";
            for (size_t k = 0; k < g.clicks.size(); ++k)
                out << (k ? "," : "") << "{\"cell\":" << g.clicks[k].cell
                    << ",\"points\":" << g.clicks[k].points << "}";
            out << "],\"score\":" << g.score << ",\"hint\":" << flag(g.hintUsed)
                << ",\"undo\":" << flag(g.undoUsed) << ",\"solution\":" << flag(g.solutionUsed)
                << ",\"practice\":" << flag(g.practice) << ",\"finished\":" << flag(g.finished)
                << ",\"mission_file\":"
                << (g.mode == history::Mode::Mission ? jsonString(g.missionFile) : "null")
                << ",\"daily_date\":" << (g.mode == history::Mode::Daily ? jsonString(g.dailyDate) : "null")
                << "}";
        }
        out << "]}\n";
    } else {
        if (games.empty()) out << "no games yet\n";
        for (const auto& g : games) {
            out << '#' << g.id << "  " << isoTime(g.playedAt) << "  " << history::modeName(g.mode) << "  "
                << screenScore(g.score) << "  " << g.clicks.size()
                << (g.clicks.size() == 1 ? " click" : " clicks");
            if (const std::string code = gameCode(g); !code.empty()) out << "  " << code;
            std::string used;
            if (g.hintUsed) used += " hint";
            if (g.undoUsed) used += " undo";
            if (g.solutionUsed) used += " solution";
            if (!used.empty()) out << "  used:" << used;
            if (g.practice) out << "  practice";
            if (!g.finished) out << "  unfinished";
            if (g.mode == history::Mode::Mission) out << "  " << g.missionFile;
            if (g.mode == history::Mode::Daily) out << "  " << g.dailyDate;
            out << '\n';
        }
    }
    std::cout << out.str();
    if (s.leftOut > 0)
        std::cerr << "tessaron-cli: " << s.leftOut << (s.leftOut == 1 ? " row" : " rows")
                  << " of the history left out: no game can have "
                  << (s.leftOut == 1 ? "its values" : "their values") << "\n";
    return kOk;
}

int runReview(const ReviewArgs& args) {
    MissionRecord rec;
    if (!loadPuzzle(args.path, rec)) return kFailure;
    history::ReviewOptions options;
    if (!args.seconds.empty()) parseSeconds(args.seconds, options.seconds);
    const history::Review r = history::reviewGame(rec.cells, args.cells, options);

    std::ostringstream out;
    if (args.json) {
        out << "{\"clicks\":[";
        for (size_t i = 0; i < r.clicks.size(); ++i) {
            const auto& c = r.clicks[i];
            out << (i ? "," : "") << "{\"cell\":" << c.cell << ",\"points\":" << c.points
                << ",\"best_before\":" << c.bestBefore << ",\"exact\":" << flag(c.exact) << "}";
        }
        out << "],\"worst\":" << (r.worst < 0 ? "null" : std::to_string(r.worst))
            << ",\"code\":" << jsonCode(rec.cells) << "}\n";
    } else {
        for (size_t i = 0; i < r.clicks.size(); ++i) {
            const auto& c = r.clicks[i];
            out << "click " << i + 1 << ": cell " << c.cell << ", " << c.points
                << (c.points == 1 ? " point" : " points") << "; best from before it " << c.bestBefore
                << (c.exact ? "" : " (found, not proved)");
            if (c.lost > 0) out << "; gave away " << c.lost;
            if (c.better >= 0) out << "; better: cell " << c.better;
            out << '\n';
        }
        if (r.worst >= 0)
            out << "worst: click " << r.worst + 1 << " (gave away " << r.clicks[r.worst].lost << ")\n";
        else
            out << "no click gave anything away\n";
    }
    std::cout << out.str();
    return kOk;
}

}  // namespace

std::function<std::optional<int>()> addHistoryCommands(CLI::App& app) {
    auto h = std::make_shared<HistoryArgs>();
    CLI::App* historyCmd = app.add_subcommand("history", "List the games kept in the player's history");
    historyCmd->add_flag("--json", h->json, "One JSON object: games, each with its board and clicks");
    historyCmd->add_option("--db", h->db, "The history database (default: the player's own)");

    auto r = std::make_shared<ReviewArgs>();
    CLI::App* reviewCmd = app.add_subcommand(
        "review", "Replay clicks on a puzzle and show what each gave away against the best");
    reviewCmd->add_flag("--json", r->json,
                        "One JSON object: clicks (cell, points, best_before, exact), worst, code");
    reviewCmd->add_option("--seconds", r->seconds, "Time allowed for the whole review (default 20)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                double s = 0;
                return parseSeconds(text, s)
                           ? ""
                           : "takes a number of seconds above 0 and up to 1000000, not \"" + text + "\"";
            },
            "SECONDS"));
    reviewCmd->add_option("FILE", r->path, "The puzzle file (.tsm), or a tessaron:CODE link")->required();
    reviewCmd->add_option("CELL", r->cells, "The clicks of the game, 0 to 63, row by row from the top left")
        ->check(CLI::Range(0, kCellCount - 1));

    return [historyCmd, reviewCmd, h, r]() -> std::optional<int> {
        if (*historyCmd) return runHistory(*h);
        if (*reviewCmd) return runReview(*r);
        return std::nullopt;
    };
}

}  // namespace tessaron::cli
