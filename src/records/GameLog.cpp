// SPDX-License-Identifier: MIT
#include "records/GameLog.h"

#include <utility>

#include "engine/BoardCode.h"

namespace tessaron {

namespace {

std::string fileTitle(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

GameLog::GameLog(Game& g, Keep keep, Clock clock) : g_(g), keep_(std::move(keep)), clock_(std::move(clock)) {}

void GameLog::begin(const BoardCells& start) {
    Track t;
    t.record.mode = g_.Mode == GameMode::Mission ? history::Mode::Mission : history::Mode::Random;
    if (t.record.mode == history::Mode::Mission) t.record.missionFile = fileTitle(g_.FileRequest.path);
    if (t.record.mode == history::Mode::Mission && dailyDate_) {
        // The daily puzzle opens as an untitled puzzle: only its session knows it for one.
        if (std::string date = dailyDate_(); !date.empty()) {
            t.record.mode = history::Mode::Daily;
            t.record.dailyDate = std::move(date);
            t.record.missionFile.clear();
        }
    }
    if (t.record.mode == history::Mode::Mission && newPuzzle_) {
        // So does a new puzzle.
        if (const auto mark = newPuzzle_()) {
            t.record.mode = history::Mode::New;
            t.record.grade = mark->grade;
            t.record.target = mark->target;
            t.record.missionFile.clear();
        }
    }
    t.record.playedAt = clock_ ? clock_() : 0;
    t.record.start = start;
    // A board holding a foreign cell has no code: the 64 cells alone tell it.
    t.record.boardCode = encodeBoardCode(start);
    t.record.practice = practice_;
    t.positions.push_back(start);
    t.scoreAtStart = practice_ ? practiceScore_ : 0;
    if (askedOn_ && *askedOn_ == start) {
        t.record.hintUsed = askedHint_;
        t.record.solutionUsed = askedSolution_;
    }
    askedOn_.reset();
    askedHint_ = askedSolution_ = false;
    track_ = std::move(t);
}

void GameLog::close(bool finished) {
    if (!track_) return;
    Track t = std::move(*track_);
    track_.reset();
    if (t.record.clicks.empty()) return;
    t.record.finished = finished;
    int32_t sum = 0;
    for (const auto& c : t.record.clicks) sum += c.points;
    t.record.score = finished ? g_.CurScore - t.scoreAtStart : sum;
    if (finished && !t.record.practice) lastEnded_ = t.record;
    if (keep_) keep_(std::move(t.record));
}

void GameLog::chainStarted() {
    if (!g_.inPlay()) return;
    // The press has just copied the board shown into UndoBoard and emptied the launched cell.
    const BoardCells& before = g_.UndoBoard.cells;
    int cell = -1;
    for (int i = 0; i < kCellCount; ++i)
        if (before[i] != g_.ShowBoard.cells[i]) {
            if (cell >= 0) return;  // not a press on a board at rest
            cell = i;
        }
    if (cell < 0) return;

    bool goesOn = track_ && before == track_->positions.back();
    const size_t n = track_ ? track_->positions.size() : 0;
    if (!goesOn && n >= 2 && before == track_->positions[n - 2] && (n > 2 || g_.CurScore != 0)) {
        // 戻す: the board went back one click. Back at the start it could be a restart as well,
        // which clears the score where an undo leaves it.
        track_->positions.pop_back();
        track_->record.clicks.pop_back();
        track_->record.undoUsed = true;
        goesOn = true;
    }
    if (!goesOn) {
        close(false);
        if (practice_ && !(practiceStart_ && before == *practiceStart_)) practice_ = false;
        practiceStart_.reset();
        begin(before);
    }
    Track& t = *track_;
    t.record.clicks.push_back({cell, 0});
    t.positions.push_back(ResolveClick(before, cell).cells);
    t.scoreBefore = g_.CurScore;
    t.pointsOpen = true;
}

void GameLog::textsChanged() {
    if (!track_ || !track_->pointsOpen) return;
    Track& t = *track_;
    // The chain is over once the board shown has caught up with the one it leaves; the points
    // come with the texts of its end.
    if (g_.WorkBoard.cells != t.positions.back() || g_.ShowBoard.cells != t.positions.back()) return;
    if (g_.CurScore < t.scoreBefore) return;
    t.record.clicks.back().points = g_.CurScore - t.scoreBefore;
    if (TestClear(g_.WorkBoard.cells)) {
        t.pointsOpen = false;
        close(true);
    }
}

void GameLog::hintAsked() {
    if (track_) {
        track_->record.hintUsed = true;
    } else {
        askedOn_ = g_.WorkBoard.cells;
        askedHint_ = true;
    }
}

void GameLog::solutionAsked() {
    if (track_) {
        track_->record.solutionUsed = true;
    } else {
        askedOn_ = g_.WorkBoard.cells;
        askedSolution_ = true;
    }
}

void GameLog::leave() {
    close(false);
    endPractice(false);
}

void GameLog::beginPractice(const BoardCells& start, int32_t scoreSoFar) {
    if (track_ && !track_->record.practice && !track_->record.clicks.empty() && !waiting_) {
        waiting_ = std::move(track_);
        track_.reset();
    }
    close(false);  // a practice game left for another practice
    practice_ = true;
    practiceStart_ = start;
    practiceScore_ = scoreSoFar;
}

void GameLog::endPractice(bool back) {
    practice_ = false;
    practiceStart_.reset();
    if (track_ && track_->record.practice) close(false);
    if (!waiting_) return;
    track_ = std::move(waiting_);
    waiting_.reset();
    if (!back) close(false);
}

std::optional<history::GameRecord> GameLog::current() const {
    if (!track_ || track_->record.clicks.empty()) return std::nullopt;
    history::GameRecord r = track_->record;
    for (const auto& c : r.clicks) r.score += c.points;
    return r;
}

}  // namespace tessaron
