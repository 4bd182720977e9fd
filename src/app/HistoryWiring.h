// SPDX-License-Identifier: MIT
#pragma once
// The player's history on the main window: every game the commands play is kept (away from the
// window's thread, and nothing is opened before the first game is over), "振り返り" in the 操作
// menu (the game in progress, or the one just finished) and "成績" in the 表示 menu.
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "forms/FrmReview.h"
#include "forms/FrmStats.h"
#include "forms/HintMark.h"
#include "history/Keeper.h"
#include "records/GameLog.h"
#include "records/Practice.h"

class QAction;

namespace tessaron {

class DailyMenu;
class Form1;
class NewPuzzleMenu;

class HistoryWiring final : public QObject {
    Q_OBJECT
public:
    explicit HistoryWiring(Form1& form);
    ~HistoryWiring() override;

    GameLog& log() { return log_; }
    PracticePlay& practice() { return practice_; }
    history::HistoryKeeper& keeper();
    QAction* reviewAction() const;
    QAction* statsAction() const;
    // "振り返り": there is a game in progress or one ended to look back on.
    bool reviewAvailable() const;
    FrmReview* reviewWindow() const { return reviewWindow_.data(); }
    FrmStats* statsWindow() const { return statsWindow_.data(); }
    // The seconds a review may take (tests shorten it).
    void setReviewSeconds(double s) { reviewSeconds_ = s; }

    // The daily puzzle: its games are kept as daily games, "成績" shows its streak, and
    // nothing done in a practice counts for its result.
    void followDaily(DailyMenu& daily);
    // New puzzles: their games are kept as new puzzles' games, with the grade and the proved best.
    void followNewPuzzles(NewPuzzleMenu& puzzles);
    // The cells a practice's board marks until its first click, as the review's row did: the
    // click played and the better one (-1: none shown).
    int practicePlayedMark() const;
    int practiceBetterMark() const;

    void openReview();
    void openStats();
    // The program ends: the game in progress is kept, and everything is written.
    void leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ViewTap;
    std::optional<history::GameRecord> endedOnBoard() const;
    void refresh();
    void trouble(const history::StoreStatus& s);
    void sayTrouble();
    void playOn(const FrmReview::PlayOn& from, int32_t reviewedScore, bool reviewedFinished);
    void practiceOver(const PracticeResult& r);
    void hidePracticeMarks();

    Form1& form_;
    Game& game_;
    std::unique_ptr<history::HistoryKeeper> keeper_;
    GameLog log_;
    PracticePlay practice_;
    std::unique_ptr<ViewTap> tap_;
    QPointer<FrmReview> reviewWindow_;
    QPointer<FrmStats> statsWindow_;
    QPointer<HintMark> practicePlayed_, practiceBetter_;
    bool reviewedFinished_ = false;
    std::function<history::DailyProgress()> dailyProgress_;
    double reviewSeconds_ = 20.0;
    size_t endedSeen_ = 0;
    bool left_ = false;
    std::vector<history::StoreStatus> pendingTrouble_;  // to tell once a history window shows
    QPointer<QMessageBox> troubleBox_;                  // one box at a time: news takes its place
    QStringList asideTold_;                             // the files set aside that the open box tells of
};

HistoryWiring* installHistory(Form1& form);

}  // namespace tessaron
