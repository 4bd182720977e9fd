// SPDX-License-Identifier: MIT
#pragma once
// Keyboard play: where the board cursor and the palette selection go for a cursor key.
// The cursor never leaves the board; a key that would take it off stays where it is.
#include <cstdint>

namespace tessaron {

enum class CursorKey {
    Up,
    Down,
    Left,
    Right,
    RowStart,      // Home: first column of the row
    RowEnd,        // End: last column of the row
    ColumnTop,     // Page Up: top row of the column
    ColumnBottom,  // Page Down: bottom row of the column
    BoardStart,    // Ctrl+Home: top-left cell
    BoardEnd,      // Ctrl+End: bottom-right cell
};

// The board cell (0..63, row by row) the cursor goes to from `cell`.
int MoveBoardCursor(int cell, CursorKey key);

// The palette tile (0..17) the selection goes to from `code`. The palette shows its tiles in
// columns of four, top to bottom, left to right; Up and Down stay in the column.
int MovePaletteSelection(int code, CursorKey key);

}  // namespace tessaron
