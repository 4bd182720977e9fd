// SPDX-License-Identifier: MIT
#pragma once
// Game links: a board and the clicks played on it, as one short text that a friend opens to watch
// the game again.
//
//     tessaron:CODE.CLICKS        CODE the board's code (BoardCode.h), CLICKS the game's clicks
//
// CLICKS is the version mark "1", then L >= 4 characters of the board code's base 32, most
// significant first, for the 5L-bit number
//
//     c1 c2 ... cn C     each click's cell in 6 bits (0 to 63, row by row), then the 16-bit check C,
//                        below 5L - 6n - 16 zero bits (0 to 4 of them), n = (5L - 16) div 6;
//
// a length L that leaves 5 bits over holds no game. C is CRC-16/CCITT-FALSE taken bit by bit over
// the clicks' version mark as 8 bits, the 64 cells as 8 bits each, then the n clicks as 6 bits
// each: it ties the clicks to their board, and catches every change of one character and two
// neighbours swapped. The clicks must be a game the rules play: each on an arrow tile, none after
// the end of the game. White space is left out wherever it stands, as in a code; a link may be
// written as a board link may ("tessaron://", a "/" at the end, %20 and the like).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BoardCode.h"

namespace tessaron {

inline constexpr char kGameClicksSeparator = '.';

// The link of a game; empty with `problem` set for a board with a foreign code or clicks the
// rules do not play, so that every link given is one that is taken.
std::string encodeGameLink(const std::array<int16_t, kCellCount>& cells, const std::vector<int>& clicks,
                           CodeProblem* problem = nullptr);
// The CLICKS part alone (no problem checked: the clicks must be each 0 to 63).
std::string encodeGameClicks(const std::array<int16_t, kCellCount>& cells, const std::vector<int>& clicks);

// True for a text with the clicks' separator in it (white space left out): meant as a game.
bool isGameText(std::string_view text);

// A game link, or a game's CODE.CLICKS alone; also a board link or a board code alone, as a game
// of no clicks. `cells` and `clicks` are touched only when the result says no problem.
CodeProblem decodeGame(std::string_view text, std::array<int16_t, kCellCount>& cells,
                       std::vector<int>& clicks);

// The first click of `clicks` that the rules cannot play on `cells`, or no problem.
CodeProblem checkGameClicks(const std::array<int16_t, kCellCount>& cells, const std::vector<int>& clicks);

}  // namespace tessaron
