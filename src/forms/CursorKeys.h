// SPDX-License-Identifier: MIT
#pragma once
// The keys that move a cursor, the same on the board and in the palette.
#include <Qt>

#include <optional>

#include "play/BoardCursor.h"

namespace tessaron {

// The move a key asks for; with Ctrl, Home and End go to the first and the last cell.
inline std::optional<CursorKey> cursorKeyOf(int key, bool ctrl = false) {
    switch (key) {
        case Qt::Key_Up: return CursorKey::Up;
        case Qt::Key_Down: return CursorKey::Down;
        case Qt::Key_Left: return CursorKey::Left;
        case Qt::Key_Right: return CursorKey::Right;
        case Qt::Key_Home: return ctrl ? CursorKey::BoardStart : CursorKey::RowStart;
        case Qt::Key_End: return ctrl ? CursorKey::BoardEnd : CursorKey::RowEnd;
        case Qt::Key_PageUp: return CursorKey::ColumnTop;
        case Qt::Key_PageDown: return CursorKey::ColumnBottom;
        default: return std::nullopt;
    }
}

}  // namespace tessaron
