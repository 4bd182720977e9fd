// SPDX-License-Identifier: MIT
#include "records/Practice.h"

#include <string>

#include "game/Commands.h"

namespace tessaron {

PracticePlay::PracticePlay(Game& g) : g_(g) {
    before_ = g_.noRecordEnd;
    g_.noRecordEnd = this;
}

// Goes with the window, as the ends installed before it do: the game is left with none.
PracticePlay::~PracticePlay() {
    if (active_) g_.NoRecord = false;
    if (g_.noRecordEnd == this) g_.noRecordEnd = nullptr;
}

void PracticePlay::begin(const BoardCells& position, int32_t scoreSoFar, int32_t reviewedScore) {
    if (!active_) {
        kept_.work = g_.WorkBoard;
        // A chain still under way stops where it would have ended (its points are not added).
        const bool settled = g_.PlayState == PlayPhase::Ready;
        kept_.show = settled ? g_.ShowBoard : g_.WorkBoard;
        kept_.undo = g_.UndoBoard;
        for (int i = 0; i < kCellCount; ++i)
            kept_.pictures[i] = settled ? g_.cellPictureCode(i) : g_.WorkBoard.cells[i];
        kept_.score = g_.CurScore;
        kept_.high = g_.GameHigh;
        kept_.scoreText = g_.ScoreText;
        kept_.highText = g_.HighScoreText;
        kept_.noRecord = g_.NoRecord;
        kept_.undoMenu = g_.menus.Undo;
        kept_.undoPreviousMenu = g_.menus.UndoPrevious;
        puzzle_ = g_.MissionBoard.cells;
        mode_ = g_.Mode;
    }
    active_ = true;
    position_ = position;
    scoreSoFar_ = scoreSoFar;
    reviewedScore_ = reviewedScore;
    g_.PlayState = PlayPhase::Ready;
    g_.NoRecord = true;
    for (int i = 0; i < kCellCount; ++i) {
        g_.ShowBoard.cells[i] = g_.WorkBoard.cells[i] = position[i];
        g_.showCell(i, position[i]);
    }
    g_.UndoBoard = g_.ShowBoard;
    g_.CurScore = scoreSoFar;
    g_.setScoreTexts(screenScore(scoreSoFar), g_.HighScoreText);
    UndoMenuOff(g_);
}

void PracticePlay::observe() {
    if (!active_) return;
    // A command that started a game of its own has ended the no-record state already.
    if (!g_.NoRecord || g_.MissionBoard.cells != puzzle_ || g_.Mode != mode_) {
        release(false);
        return;
    }
    // A restart of the puzzle, unless the practice began at the start, where it looks the same.
    const bool fromStart = position_ == g_.MissionBoard.cells && scoreSoFar_ == 0;
    if (!fromStart && g_.PlayState == PlayPhase::Ready && g_.CurScore == 0 &&
        g_.ShowBoard.cells == g_.MissionBoard.cells)
        release(false);
}

// No entry window, no best ten, no daily result, no file write: the score is told, and the
// reviewed game comes back.
void PracticePlay::GameEnd() {
    if (!active_) {
        if (before_)
            before_->GameEnd();
        else
            Replace(g_);
        return;
    }
    const PracticeResult r{g_.CurScore, reviewedScore_};
    if (finished) finished(r);
    if (!active_) return;  // a command answered it meanwhile
    active_ = false;
    g_.PlayState = PlayPhase::Ready;
    g_.ShowBoard = kept_.show;
    g_.WorkBoard = kept_.work;
    g_.UndoBoard = kept_.undo;
    for (int i = 0; i < kCellCount; ++i) g_.showCell(i, kept_.pictures[i]);
    g_.CurScore = kept_.score;
    g_.GameHigh = kept_.high;
    g_.NoRecord = kept_.noRecord;
    g_.menus.Undo = kept_.undoMenu;
    g_.menus.UndoPrevious = kept_.undoPreviousMenu;
    g_.setScoreTexts(kept_.scoreText, kept_.highText);
    if (ended) ended(true);
}

void PracticePlay::release(bool back) {
    g_.NoRecord = false;
    active_ = false;
    if (ended) ended(back);
}

}  // namespace tessaron
