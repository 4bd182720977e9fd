// SPDX-License-Identifier: MIT
#pragma once
// Tile codes, the puzzle record, the movement tables and the step test.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaron {

// 0..15 arrows (direction = code % 4: 0 up, 1 right, 2 down, 3 left; reach = code / 4 + 1).
constexpr int16_t TileEmpty = 16;
constexpr int16_t TileFace = 17;
constexpr int16_t TileHurt = 18;  // picture only
// 19..24: the face sets' pictures (set f: face 19 + 2f, hurt 20 + 2f). Picture only.
constexpr int kCellCount = 64;
constexpr int kPictureCount = 25;
constexpr int kBoardCodeCount = 18;
constexpr int kHolderLength = 32;
constexpr int16_t kNoPicture = -1;

// The 64 codes of a board, row by row from the top left.
using BoardCells = std::array<int16_t, kCellCount>;

constexpr bool isArrow(int code) { return code >= 0 && code <= 15; }
constexpr bool isPictureCode(int code) { return code >= 0 && code < kPictureCount; }
// A code that only a foreign file can put on a board (18..24). It has a picture but no move.
constexpr bool isForeignCode(int code) { return code > TileFace && code < kPictureCount; }

// Indexed by the board codes 0..17 only; never with a foreign code.
constexpr std::array<int16_t, kBoardCodeCount> MoveDelta = {-8, 1, 8,  -1, -8, 1, 8,  -1, -8,
                                                            1,  8, -1, -8, 1,  8, -1, 0,  0};
constexpr std::array<int16_t, kBoardCodeCount> MoveCount = {1, 1, 1, 1, 2, 2, 2, 2, 3,
                                                            3, 3, 3, 4, 4, 4, 4, 0, 0};

// One step from c to t stays on the board (no wrap from one row end to the other).
constexpr bool stepAllowed(int c, int t) {
    if (t < 0 || t >= kCellCount) return false;
    const int rows = c > t ? c - t : t - c;
    const int cc = c % 8, tc = t % 8;
    const int cols = cc > tc ? cc - tc : tc - cc;
    return rows == 8 || cols == 1;
}

struct MissionRecord {
    BoardCells cells;
    int32_t best = 0;
    std::u32string holder = std::u32string(kHolderLength, U' ');  // always exactly 32 characters

    MissionRecord() { cells.fill(TileEmpty); }

    // Cut to the first 32 characters or padded with spaces to 32.
    void setHolderName(std::u32string_view name);
    void setHolderName(std::string_view utf8);
    // The name without its padding (trailing spaces and zero characters), in UTF-8.
    std::string holderName() const;
    bool holderBlank() const;

    bool operator==(const MissionRecord&) const = default;
};

// A score on the main window: digits followed by "00", and 0 as "0".
std::string screenScore(int32_t hundreds);

// A cell as the board names it to a screen reader, and so everywhere a cell is named (the
// review, the command line): its row from the top and column from the left, counted from 1.
// "2行 3列"; in English "row 2, column 3".
std::string cellPlaceName(int cell, bool english);

}  // namespace tessaron
