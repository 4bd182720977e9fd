// SPDX-License-Identifier: MIT
#include "game/Game.h"

namespace tessaron {

Game::Game() : random_(std::make_unique<SystemRandom>()) {
    for (int c = 0; c < kPictureCount; ++c) PictureSet[c] = static_cast<int16_t>(c);
    PictureSet[TileFace] = 21;  // face set 1 until the settings say otherwise
    PictureSet[TileHurt] = 22;
    CellPicture.fill(TileEmpty);
    for (int i = 0; i < 11; ++i) {
        AppSetting.BestScores[i] = i < 10 ? defaultBestScore(i) : 0;
        AppSetting.BestNames[i] = i < 10 ? kDefaultBestName : "";
    }
    closeEditor = [] {};
}

void Game::showCell(int cell, int code) {
    CellPicture[cell] = isPictureCode(code) ? PictureSet[code] : kNoPicture;
    if (view) view->cellShown(cell);
}

bool Game::cellShowsPictureOf(int cell, int code) const { return CellPicture[cell] == PictureSet[code]; }

int Game::cellPictureCode(int cell) const {
    for (int code : {TileFace, TileHurt})
        if (PictureSet[code] != kNoPicture && cellShowsPictureOf(cell, code)) return code;
    return CellPicture[cell];
}

void Game::setMode(GameMode mode) {
    Mode = mode;
    textsChanged();
}

void Game::startScores(int32_t high) {
    CurScore = 0;
    GameHigh = high;
    NoRecord = false;
    setScoreTexts("0", screenScore(high));
}

void Game::SetTile(int cell, int16_t code) {
    showCell(cell, code);
    ShowBoard.cells[cell] = code;
    WorkBoard.cells[cell] = code;
}

void Game::layBoard(const BoardCells& cells) {
    for (int i = 0; i < kCellCount; ++i) {
        ShowBoard.cells[i] = cells[i];
        showCell(i, cells[i]);
        WorkBoard.cells[i] = cells[i];
    }
}

void Game::paintCell(int cell, int16_t code) {
    ShowBoard.cells[cell] = code;
    WorkBoard.cells[cell] = code;
    MissionBoard.cells[cell] = code;
    showCell(cell, code);
}

void Game::catchUpPictures() {
    for (int i = 0; i < kCellCount; ++i) {
        ShowBoard.cells[i] = WorkBoard.cells[i];
        showCell(i, WorkBoard.cells[i]);
    }
}

void Game::setCaption(const std::string& text) {
    Caption = text;
    textsChanged();
}

void Game::setScoreTexts(const std::string& score, const std::string& high) {
    ScoreText = score;
    HighScoreText = high;
    textsChanged();
}

void Game::textsChanged() {
    if (view) view->textsChanged();
}

}  // namespace tessaron
