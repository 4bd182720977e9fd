// SPDX-License-Identifier: MIT
// tessaron-cli: puzzle files and the rules of the game from the command line.
//
// The command line is read by CLI11: every subcommand gets its own --help, "--" ends the
// options, and an option nobody knows is a usage error rather than a file name.
#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <string>

#include "Cli.h"
#include "HistoryCommands.h"
#include "Version.h"
#include "files/NewPuzzle.h"

namespace {

using namespace tessaron::cli;

// "--seconds" goes through the same check the solver has always asked for.
const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
        double s = 0;
        return parseSeconds(text, s)
                   ? ""
                   : "takes a number of seconds above 0 and up to 1000000, not \"" + text + "\"";
    },
    "SECONDS");

// A whole number of threads; "1.5" or "two" is told as what it is, not as a number out of range.
bool parseThreads(const std::string& text, unsigned& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty() && out <= 256;
}

const CLI::Validator kThreads(
    [](std::string& text) -> std::string {
        unsigned n = 0;
        return parseThreads(text, n)
                   ? ""
                   : "takes a whole number of threads from 0 (one per processor) to 256, not \"" + text +
                         "\"";
    },
    "THREADS");

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Puzzle files and the rules of Tessaron from the command line.", "tessaron-cli");
    app.set_version_flag("--version", std::string("tessaron-cli ") + TESSARON_VERSION);
    app.require_subcommand(1);
    app.footer(
        "Scores are written as the window shows them (900); JSON carries the rules' count (9 for 900).\n"
        "Exit status: 0 done, 1 a file that cannot be read or written, 2 a usage error.\n"
        "Run 'tessaron-cli COMMAND --help' for the options of one command.");

    ShowOptions show;
    CLI::App* showCmd =
        app.add_subcommand("show", "Print a puzzle file's board, best score and record holder");
    showCmd->footer(kJsonScoreNote);
    showCmd->add_flag("--json", show.json, "One JSON object: cells, best, holder");
    showCmd->add_option("FILE", show.path, kPuzzleArgument)->required();

    LaunchOptions launch;
    CLI::App* launchCmd =
        app.add_subcommand("launch", "Click cells of a puzzle in turn and print every chain");
    launchCmd->footer(kJsonScoreNote);
    launchCmd->add_flag("--json", launch.json, "One JSON object: chains, cells, score");
    launchCmd->add_option("FILE", launch.path, kGameArgument)->required();
    launchCmd->add_option("CELL", launch.cells, "Cells to click, 0 to 63, row by row from the top left")
        ->check(CLI::Range(0, tessaron::kCellCount - 1));

    NewOptions made;
    long long seed = 0;
    CLI::App* newCmd = app.add_subcommand(
        "new", "Deal a random board, or a proved puzzle of a grade, into a new puzzle file");
    CLI::Option* seedOpt = newCmd->add_option("--seed", seed, "Deal the same board for the same number")
                               ->check(CLI::Range(0LL, 0xFFFFFFFFLL));
    std::string gradeName;
    CLI::Option* gradeOpt =
        newCmd
            ->add_option("--grade", gradeName,
                         "Deal and prove a puzzle of this grade: 入門 (beginner, 1), 初級 (elementary, 2), "
                         "中級 (intermediate, 3) or 上級 (advanced, 4); its best is the proved best. "
                         "With --seed the same puzzle on every machine: the daily puzzle's deal from "
                         "the text \"new G N\" (G the grade's number, N the seed)")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    return tessaron::parseGradeName(text)
                               ? ""
                               : "takes 入門, 初級, 中級, 上級, their English names or 1 to 4, not \"" +
                                     text + "\"";
                },
                "GRADE"));
    std::string madeCode;
    CLI::Option* codeOpt =
        newCmd
            ->add_option("--code", madeCode,
                         "Write the board of this code (or tessaron:CODE link) instead of a deal")
            ->excludes(seedOpt)
            ->excludes(gradeOpt);
    newCmd->add_flag("--force", made.force, "Write over a file that is already there");
    newCmd->add_option("FILE", made.path, "The puzzle file to write")->required();

    SolveOptions solve;
    std::string seconds;
    CLI::App* solveCmd = app.add_subcommand("solve", "Search for the best score a puzzle allows");
    solveCmd->footer(kJsonScoreNote);
    solveCmd->add_flag("--json", solve.json, "One JSON object: best, moves, exact, states, seconds");
    CLI::Option* secondsOpt =
        solveCmd->add_option("--seconds", seconds, "Time allowed for the search (default 10)")
            ->check(kSeconds);
    std::string threads;
    CLI::Option* threadsOpt =
        solveCmd->add_option("--threads", threads, "Threads to search on (default 0: one per processor)")
            ->check(kThreads);
    solveCmd->add_option("FILE", solve.path, kPuzzleArgument)->required();

    CodeOptions code;
    CLI::App* codeCmd = app.add_subcommand("code", "Print the board code of a puzzle file");
    codeCmd->add_option("FILE", code.path, kPuzzleArgument)->required();

    DailyOptions daily;
    CLI::App* dailyCmd =
        app.add_subcommand("daily", "Print the daily puzzle of a date: code, grade, proved best, moves");
    dailyCmd->footer(kJsonScoreNote);
    dailyCmd->add_flag("--json", daily.json, "One JSON object: date, code, grade, best, exact, moves");
    dailyCmd->add_option("DATE", daily.date, "The date, YYYY-MM-DD")->required();

    const auto historyCommands = addHistoryCommands(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e);  // --help, --version
        std::string where = "tessaron-cli";
        const CLI::App* cmd = &app;
        for (const CLI::App* sub : app.get_subcommands()) {
            where += " " + sub->get_name();
            cmd = sub;
        }
        std::string usage = CLI::Formatter().make_usage(cmd, where);
        usage = usage.substr(usage.find(':') + 1);
        while (!usage.empty() && (usage.back() == '\n' || usage.back() == ' ')) usage.pop_back();
        std::string what = e.what();
        // A misspelt command is left over unread; naming it says more than "a command is required".
        if (app.get_subcommands().empty() && !app.remaining().empty()) {
            const std::string first = app.remaining().front();
            what = (first.rfind('-', 0) == 0 ? "unknown option \"" : "unknown command \"") + first + "\"";
        }
        std::cerr << where << ": " << what << "; usage:" << usage << " (more with --help)\n";
        return kUsage;
    }

    if (const std::optional<int> status = historyCommands()) return *status;
    if (*showCmd) return runShow(show);
    if (*launchCmd) return runLaunch(launch);
    if (*codeCmd) return runCode(code);
    if (*dailyCmd) return runDaily(daily);
    if (*newCmd) {
        if (*seedOpt) made.seed = static_cast<unsigned>(seed);
        if (*codeOpt) made.code = madeCode;
        if (*gradeOpt) made.grade = tessaron::parseGradeName(gradeName);
        return runNew(made);
    }
    if (*secondsOpt) parseSeconds(seconds, solve.seconds);
    if (*threadsOpt) parseThreads(threads, solve.threads);
    return runSolve(solve);
}
