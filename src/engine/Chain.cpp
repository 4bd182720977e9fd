#include "engine/Chain.h"

#include "editor/EditBranch.h"

namespace tessaron {

namespace {

void appendStep(Game& g, int16_t code) {
    auto& s = g.script;
    s.StepCode[s.StepCount] = code;
    s.StepCell[s.StepCount] = g.CurCell;
    g.WorkBoard.cells[g.CurCell] = code;
    ++s.StepCount;
}

// The face ends a ray or a launch; so does a foreign code, which no tile can pass or move.
bool stopsTiles(int code) { return code >= TileFace; }

}  // namespace

void MovTile(Game& g) {
    const int16_t code = g.WorkBoard.cells[g.CurCell];
    const int delta = MoveDelta[code];
    const int n = MoveCount[code];
    for (int i = 1; i <= n; ++i) {
        appendStep(g, TileEmpty);
        const int t = g.CurCell + delta;
        if (!stepAllowed(g.CurCell, t)) return;
        g.CurCell = static_cast<int16_t>(t);
        const int16_t there = g.WorkBoard.cells[g.CurCell];
        if (there == TileFace) {
            appendStep(g, TileFace);
            return;
        }
        if (there != TileEmpty) return;
        appendStep(g, code);
    }
    g.CurCell = static_cast<int16_t>(g.CurCell - delta);
}

void CellPress(Game& g, int cell, int button) {
    if (g.ModeWord == "Edit") {
        EditCellPress(g, cell, button);
        return;
    }
    g.CurCell = static_cast<int16_t>(cell);
    const int16_t code = g.WorkBoard.cells[cell];
    if (code == TileEmpty) return;
    // A foreign code is an obstacle: it neither launches nor toggles.
    if (!isArrow(code) && code != TileFace) return;
    if (g.cellShowsPictureOf(cell, TileFace)) {
        g.showCell(cell, TileHurt);
        return;
    }
    if (g.cellShowsPictureOf(cell, TileHurt)) {
        g.showCell(cell, TileFace);
        return;
    }
    if (g.PlayState != "Ready") return;
    if (!isArrow(code)) return;
    g.script.StepCount = 0;
    g.UndoBoard = g.ShowBoard;
    g.ShowBoard.cells[cell] = TileEmpty;
    while (isArrow(g.WorkBoard.cells[g.CurCell])) MovTile(g);
    g.PlayState = "Go";
    if (g.view) g.view->chainStarted();
}

bool TestClear(Game& g) {
    const auto& board = g.WorkBoard.cells;
    auto& marks = g.ReachMarks.cells;
    marks.fill(0);

    for (int i = 0; i < kCellCount; ++i) {
        const int c = board[i];
        if (!isArrow(c)) continue;
        const auto own = static_cast<int16_t>(i + 1);
        marks[i] = static_cast<int16_t>(marks[i] + own);
        int cur = i;
        for (int steps = 1;; ++steps) {
            const int t = cur + MoveDelta[c];
            if (!stepAllowed(cur, t)) break;
            cur = t;
            if (marks[cur] > 0) return false;
            if (stopsTiles(board[cur])) break;
            if (steps % MoveCount[c] == 0) marks[cur] = static_cast<int16_t>(marks[cur] + own);
        }
    }

    for (int i = 0; i < kCellCount; ++i) {
        const int c = board[i];
        if (!isArrow(c)) continue;
        int cur = i;
        for (;;) {
            const int t = cur + MoveDelta[c];
            if (!stepAllowed(cur, t)) break;
            cur = t;
            if (stopsTiles(board[cur])) break;
            if (marks[cur] > 0 && marks[cur] != i + 1) return false;
        }
    }
    return true;
}

}  // namespace tessaron
