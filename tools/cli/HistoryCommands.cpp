// SPDX-License-Identifier: MIT
#include "HistoryCommands.h"

#include <cctype>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "engine/BoardCode.h"
#include "files/Grades.h"
#include "history/History.h"
#include "history/Review.h"

namespace tessaron::cli {

namespace {

struct HistoryArgs {
    bool json = false;
    std::string db;
    int64_t limit = -1;
    std::string since;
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

// "YYYY-MM-DD" (its start, in UTC) or "YYYY-MM-DDTHH:MM:SSZ" as the list prints it.
std::optional<int64_t> parseSince(const std::string& text) {
    const bool day = text.size() == 10, moment = text.size() == 20;
    if (!day && !moment) return std::nullopt;
    const std::string shape = day ? "dddd-dd-dd" : "dddd-dd-ddTdd:dd:ddZ";
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
            return std::nullopt;
    std::tm tm{};
    tm.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(text.substr(5, 2)) - 1;
    tm.tm_mday = std::stoi(text.substr(8, 2));
    if (moment) {
        tm.tm_hour = std::stoi(text.substr(11, 2));
        tm.tm_min = std::stoi(text.substr(14, 2));
        tm.tm_sec = std::stoi(text.substr(17, 2));
    }
    const std::tm asked = tm;
    const int64_t t = timegm(&tm);
    // A date that does not exist (February 30th, hour 25) comes back as another one.
    if (tm.tm_year != asked.tm_year || tm.tm_mon != asked.tm_mon || tm.tm_mday != asked.tm_mday ||
        tm.tm_hour != asked.tm_hour || tm.tm_min != asked.tm_min || tm.tm_sec != asked.tm_sec)
        return std::nullopt;
    return t;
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

// The text listing: a header, then a row a game in columns of fixed widths (so that a row can be
// written as soon as its game is read), every column filled ("-" for nothing); the puzzle's
// file or date, as long as it is, comes last.
// clang-format off
constexpr struct {
    const char* title;
    int width;  // a negative width: aligned right
} kHistoryColumns[] = {
    {"ID", -6}, {"PLAYED", 20}, {"MODE", 7}, {"SCORE", -9}, {"CLICKS", -6}, {"USED", 18},
    {"STATE", 19}, {"CODE", kBoardCodeLength}, {"PUZZLE", 0},
};
// clang-format on

std::string historyLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        const int width = kHistoryColumns[i].width;
        const size_t w = static_cast<size_t>(width < 0 ? -width : width);
        const std::string& f = fields[i];
        const std::string pad(f.size() < w ? w - f.size() : 0, ' ');
        if (i) line += "  ";
        line += width < 0 ? pad + f : i + 1 == fields.size() ? f : f + pad;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + '\n';
}

std::string historyHeader() {
    std::vector<std::string> titles;
    for (const auto& c : kHistoryColumns) titles.push_back(c.title);
    return historyLine(titles);
}

// A new puzzle's grade as its word (入門); the reading has checked it is one of the four.
std::string newGrade(const history::GameRecord& g) {
    return g.grade >= 1 && g.grade <= kGradeCount ? kGradeNames[g.grade - 1].word : "";
}

std::string historyRow(const history::GameRecord& g) {
    std::string used;
    for (auto [on, word] :
         {std::pair{g.hintUsed, "hint"}, {g.undoUsed, "undo"}, {g.solutionUsed, "solution"}})
        if (on) used += (used.empty() ? "" : ",") + std::string(word);
    std::string state = g.practice ? "practice," : "";
    state += g.finished ? "finished" : "unfinished";
    const std::string code = gameCode(g);
    std::string puzzle = g.mode == history::Mode::Mission ? g.missionFile
                         : g.mode == history::Mode::Daily ? g.dailyDate
                         : g.mode == history::Mode::New   ? newGrade(g)
                                                          : std::string();
    // A name from the file system may hold anything: one row stays one line.
    for (char& c : puzzle)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return historyLine({std::to_string(g.id), isoTime(g.playedAt), history::modeName(g.mode),
                        screenScore(g.score), std::to_string(g.clicks.size()), used.empty() ? "-" : used,
                        state, code.empty() ? "-" : code, puzzle.empty() ? "-" : puzzle});
}

int runHistory(const HistoryArgs& args) {
    const bool named = !args.db.empty();
    const std::string path = named ? args.db : history::defaultDatabasePath();
    if (path.empty()) return fail(kFailure, "no data folder: set XDG_DATA_HOME or HOME, or give --db");
    std::error_code ec;
    if (named && !std::filesystem::exists(path, ec)) return fail(kFailure, "no history at \"" + path + "\"");
    history::GameFilter filter;
    if (!args.since.empty()) filter.since = *parseSince(args.since);
    filter.latest = args.limit;

    // One game at a time, straight out: the list holds no more than one game whatever its length.
    bool any = false;
    std::string out;
    const auto flushOut = [&out] {
        std::cout << out;
        out.clear();
    };
    const history::StoreStatus s = history::HistoryStore(path).each(
        [&](const history::GameRecord& g) {
            std::ostringstream line;
            if (args.json) {
                line << (any ? "," : "{\"games\":[") << "{\"id\":" << g.id << ",\"mode\":\""
                     << history::modeName(g.mode) << "\",\"played_at\":\"" << isoTime(g.playedAt)
                     << "\",\"board\":" << jsonCells(g.start)
                     << ",\"code\":" << (gameCode(g).empty() ? "null" : jsonString(gameCode(g)))
                     << ",\"clicks\":[";
                for (size_t k = 0; k < g.clicks.size(); ++k)
                    line << (k ? "," : "") << "{\"cell\":" << g.clicks[k].cell
                         << ",\"points\":" << g.clicks[k].points << "}";
                line << "],\"score\":" << g.score << ",\"hint\":" << flag(g.hintUsed)
                     << ",\"undo\":" << flag(g.undoUsed) << ",\"solution\":" << flag(g.solutionUsed)
                     << ",\"practice\":" << flag(g.practice) << ",\"finished\":" << flag(g.finished)
                     << ",\"mission_file\":"
                     << (g.mode == history::Mode::Mission ? jsonString(g.missionFile) : "null")
                     << ",\"daily_date\":"
                     << (g.mode == history::Mode::Daily ? jsonString(g.dailyDate) : "null")
                     << ",\"grade\":" << (g.mode == history::Mode::New ? jsonString(newGrade(g)) : "null")
                     << ",\"target\":"
                     << (g.mode == history::Mode::New ? std::to_string(g.target) : std::string("null"))
                     << "}";
            } else {
                if (!any) line << historyHeader();
                line << historyRow(g);
            }
            any = true;
            out += line.str();
            if (out.size() > 1 << 16) flushOut();
            return true;
        },
        filter);
    flushOut();
    if (s.outcome != history::Outcome::Kept) {
        std::cout.flush();
        return fail(kFailure, troubleText(s));
    }
    if (args.json)
        std::cout << (any ? "]}\n" : "{\"games\":[]}\n");
    else if (!any)
        std::cout << (args.since.empty() ? std::string("no games yet") : "no games since " + args.since)
                  << '\n';
    if (s.leftOut > 0)
        std::cerr << "tessaron-cli: " << s.leftOut << (s.leftOut == 1 ? " row" : " rows")
                  << " of the history left out: no game can have "
                  << (s.leftOut == 1 ? "its values" : "their values") << "\n";
    return kOk;
}

int runReview(const ReviewArgs& args) {
    MissionRecord rec;
    std::vector<int> clicks;  // a game link's, then the CELLs given
    if (!loadPuzzle(args.path, rec, &clicks)) return kFailure;
    clicks.insert(clicks.end(), args.cells.begin(), args.cells.end());
    history::ReviewOptions options;
    if (!args.seconds.empty()) parseSeconds(args.seconds, options.seconds);
    const history::Review r = history::reviewGame(rec.cells, clicks, options);

    std::ostringstream out;
    if (args.json) {
        out << "{\"clicks\":[";
        for (size_t i = 0; i < r.clicks.size(); ++i) {
            const auto& c = r.clicks[i];
            out << (i ? "," : "") << "{\"cell\":" << c.cell << ",\"points\":" << c.points
                << ",\"best_before\":" << c.bestBefore << ",\"exact\":" << flag(c.exact)
                << ",\"idle\":" << flag(c.idle) << ",\"examined\":" << flag(c.examined) << "}";
        }
        out << "],\"worst\":" << (r.worst < 0 ? "null" : std::to_string(r.worst))
            << ",\"code\":" << jsonCode(rec.cells) << "}\n";
    } else {
        // Cells are named as the board names them to a screen reader; the number the command line
        // takes follows in brackets.
        const auto cell = [](int c) { return cellPlaceName(c, true) + " (cell " + std::to_string(c) + ")"; };
        for (size_t i = 0; i < r.clicks.size(); ++i) {
            const auto& c = r.clicks[i];
            if (c.idle) {
                out << "click " << i + 1 << ": " << cell(c.cell) << " changes nothing\n";
                continue;
            }
            out << "click " << i + 1 << ": " << cell(c.cell) << " scores " << screenScore(c.points)
                << "; the best from before it " << screenScore(c.bestBefore)
                << (!c.examined ? " (not searched: the time was up)"
                    : c.exact   ? ""
                                : " (found, not proved)");
            if (c.lost > 0) out << "; gave away " << screenScore(c.lost);
            if (c.better >= 0) out << "; better: " << cell(c.better);
            out << '\n';
        }
        if (r.worst >= 0)
            out << "worst: click " << r.worst + 1 << " (gave away " << screenScore(r.clicks[r.worst].lost)
                << ")\n";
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
    historyCmd->footer(
        std::string("MODE is random, mission, daily or new (a new puzzle); PUZZLE is a mission's "
                    "file, a daily puzzle's date or a new puzzle's grade. In JSON, \"grade\" and "
                    "\"target\" (its proved best) are a new puzzle's, null otherwise.\n") +
        kJsonScoreNote);
    historyCmd->add_flag("--json", h->json, "One JSON object: games, each with its board and clicks");
    historyCmd->add_option("--db", h->db, "The history database (default: the player's own)");
    historyCmd->add_option("--limit", h->limit, "Only the N most recent games (still oldest first)")
        ->check(CLI::NonNegativeNumber);
    historyCmd
        ->add_option("--since", h->since,
                     "Only the games begun from DATE on: YYYY-MM-DD (from its start, UTC) or "
                     "YYYY-MM-DDTHH:MM:SSZ as the list prints it")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return parseSince(text)
                           ? ""
                           : "takes a date YYYY-MM-DD or a time YYYY-MM-DDTHH:MM:SSZ, not \"" + text + "\"";
            },
            "DATE"));

    auto r = std::make_shared<ReviewArgs>();
    CLI::App* reviewCmd = app.add_subcommand(
        "review", "Replay clicks on a puzzle and show what each gave away against the best");
    reviewCmd->footer(kJsonScoreNote);
    reviewCmd->add_flag(
        "--json", r->json,
        "One JSON object: clicks (cell, points, best_before, exact, idle, examined), worst, code");
    reviewCmd
        ->add_option("--seconds", r->seconds,
                     "Time allowed for the whole review (default 20); positions it leaves no time for are "
                     "not searched")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                double s = 0;
                return parseSeconds(text, s)
                           ? ""
                           : "takes a number of seconds above 0 and up to 1000000, not \"" + text + "\"";
            },
            "SECONDS"));
    reviewCmd->add_option("FILE", r->path, kGameArgument)->required();
    reviewCmd->add_option("CELL", r->cells, "The clicks of the game, 0 to 63, row by row from the top left")
        ->check(CLI::Range(0, kCellCount - 1));

    return [historyCmd, reviewCmd, h, r]() -> std::optional<int> {
        if (*historyCmd) return runHistory(*h);
        if (*reviewCmd) return runReview(*r);
        return std::nullopt;
    };
}

}  // namespace tessaron::cli
