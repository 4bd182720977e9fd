// SPDX-License-Identifier: MIT
#pragma once
// Shared pieces of the tessaron-cli subcommands.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Board.h"

namespace tessaron::cli {

using Args = std::vector<std::string>;

// Exit statuses.
constexpr int kOk = 0;
constexpr int kFailure = 1;  // a file that cannot be read or written
constexpr int kUsage = 2;

// Prints "tessaron-cli: <message>" on stderr and returns `status`.
int fail(int status, const std::string& message);

std::string jsonString(const std::string& utf8);
std::string jsonCells(const BoardCells& cells);

// Reads a puzzle file, or the board of a "tessaron:CODE" link or of a bare code (best 0, holder
// "無し"), reporting what is wrong on stderr; false when it cannot be used. A file of the name
// comes before a bare code; a file whose name starts with "tessaron:" is named as "./tessaron:...".
// A game link (or CODE.CLICKS alone) gives its board and, into `clicks` when asked for, its clicks;
// any other puzzle gives no clicks.
bool loadPuzzle(const std::string& path, MissionRecord& out, std::vector<int>* clicks = nullptr);

// What FILE may be, for every command that reads a board.
inline constexpr const char* kPuzzleArgument =
    "The puzzle file (.tsm), a tessaron:CODE link, or the CODE alone (a file of that name comes first); "
    "a game link tessaron:CODE.CLICKS gives its board";
// What FILE may be for the commands that play clicks.
inline constexpr const char* kGameArgument =
    "The puzzle file (.tsm), a tessaron:CODE link, or the CODE alone (a file of that name comes first); "
    "a game link tessaron:CODE.CLICKS plays its clicks before any CELL";

// Scores in the text output are written as the window shows them (screenScore: "900" for the 9
// the rules count); JSON carries the rules' own count (9), as the files and the history do.
inline constexpr const char* kJsonScoreNote =
    "Scores in JSON are the rules' count, shown in hundreds by the window and the text output: 9 is \"900\".";

// The board's code as a JSON value: the code, or null for a board with a foreign code.
std::string jsonCode(const std::array<int16_t, kCellCount>& cells);

// Parses a whole decimal number; false for anything else.
bool parseInt(const std::string& text, long long& out);

// The longest search the solver is given, in seconds.
constexpr double kMaxSeconds = 1e6;

// Parses a number of seconds above 0 and up to kMaxSeconds; false for anything else.
bool parseSeconds(const std::string& text, double& out);

// What each subcommand was asked to do; the command line has been read and checked by then.
struct ShowOptions {
    bool json = false;
    std::string path;
};

struct LaunchOptions {
    bool json = false;
    std::string path;
    std::vector<int> cells;  // each 0 to 63
};

struct NewOptions {
    std::string path;
    std::optional<unsigned> seed;
    std::optional<std::string> code;  // the board of this code (or tessaron: link) instead of a deal
    std::optional<int> grade;         // a proved puzzle of this grade (0 to 3) instead of a random deal
    bool force = false;               // write over whatever is at the path
};

struct SolveOptions {
    bool json = false;
    double seconds = 10.0;
    unsigned threads = 0;  // 0: one per processor
    std::string path;
};

struct CodeOptions {
    std::string path;
};

struct DailyOptions {
    bool json = false;
    std::string date;  // YYYY-MM-DD
};

int runShow(const ShowOptions& options);
int runCode(const CodeOptions& options);
int runDaily(const DailyOptions& options);
int runLaunch(const LaunchOptions& options);
int runNew(const NewOptions& options);
int runSolve(const SolveOptions& options);

}  // namespace tessaron::cli
