// SPDX-License-Identifier: MIT
#include "game/Commands.h"

#include "engine/Deal.h"

namespace tessaron {

namespace {

void endPlayback(Game& g) { g.PlayState = PlayPhase::Ready; }

}  // namespace

void UndoMenuOn(Game& g) {
    g.menus.Undo = g.menus.UndoPrevious = true;
    g.textsChanged();
}

void UndoMenuOff(Game& g) {
    g.menus.Undo = g.menus.UndoPrevious = false;
    g.textsChanged();
}

void RandomMake(Game& g) {
    endPlayback(g);
    g.setMode(GameMode::Random);
    g.setCaption(kUntitledCaption);
    UndoMenuOff(g);
    g.menus.OverSave = false;
    g.FileRequest.path.clear();
    BoardCells cells{};
    dealBoard(g.random(), cells);
    g.layBoard(cells);
    g.startScores(0);
    g.MissionBoard = g.WorkBoard;
}

void MissionMake(Game& g) {
    endPlayback(g);
    g.setMode(GameMode::Mission);
    g.layBoard(g.MissionBoard.cells);
    g.startScores(g.MissionBoard.best);
    UndoMenuOff(g);
}

void Replace(Game& g) {
    endPlayback(g);
    g.layBoard(g.MissionBoard.cells);
    g.CurScore = 0;
    g.setScoreTexts("0", screenScore(g.MissionBoard.best));
    UndoMenuOff(g);
}

void Clear(Game& g) {
    endPlayback(g);
    g.menus.OverSave = false;
    UndoMenuOff(g);
    for (int i = 0; i < kCellCount; ++i) {
        g.ShowBoard.cells[i] = g.WorkBoard.cells[i] = g.MissionBoard.cells[i] = TileEmpty;
        g.showCell(i, TileEmpty);
    }
    g.MissionBoard.best = g.ShowBoard.best = g.WorkBoard.best = 0;
    g.startScores(0);
    g.setCaption(kUntitledCaption);
    g.FileRequest.path.clear();
}

void EndGame(Game& g) {
    GameEnder* ender = g.NoRecord ? g.noRecordEnd : g.recordEnd;
    if (ender)
        ender->GameEnd();
    else
        Replace(g);
}

void UndoMove(Game& g) {
    endPlayback(g);
    g.ShowBoard = g.UndoBoard;
    g.WorkBoard = g.UndoBoard;
    for (int i = 0; i < kCellCount; ++i) g.showCell(i, g.ShowBoard.cells[i]);
}

}  // namespace tessaron
