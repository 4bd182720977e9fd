#pragma once
// Shared pieces of the tessaron-cli subcommands.
#include <cstdint>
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
std::string jsonCells(const std::array<int16_t, kCellCount>& cells);

// Reads a puzzle file, reporting what is wrong on stderr; false when it cannot be used.
bool loadPuzzle(const std::string& path, MissionRecord& out);

// Parses a whole decimal number; false for anything else.
bool parseInt(const std::string& text, long long& out);

int runShow(const Args& args);
int runLaunch(const Args& args);
int runNew(const Args& args);
int runSolve(const Args& args);

}  // namespace tessaron::cli
