// SPDX-License-Identifier: MIT
#pragma once
// "振り返り": the clicks of a game with what each scored against the best the position before
// it allowed, worked out by the solver in the background. Choosing a row shows that position
// on the board, with the click played ringed and the better click framed; "ここから" plays on
// from it as practice. Closing the window puts the board back as it was. Rows name cells by row
// and column, as the board's cells are named to a screen reader.
#include <QDialog>
#include <QPointer>

#include <array>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "engine/Chain.h"
#include "history/History.h"
#include "history/Review.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace tessaron {

class Form1;
class HintMark;

class FrmReview final : public QDialog {
    Q_OBJECT
public:
    // What "ここから" plays on from: a row's position, the score the game had there, and the
    // cells the row marks (-1: none).
    struct PlayOn {
        BoardCells position{};
        int32_t scoreSoFar = 0;
        int index = 0;
        int played = -1;
        int better = -1;
    };
    // Called when the player chooses "ここから"; the window has closed and the board is back by then.
    using PlayFrom = std::function<void(const PlayOn&)>;
    FrmReview(Form1& form, history::GameRecord game, PlayFrom playFrom, double seconds = 20.0);
    ~FrmReview() override;

    QTableWidget* table() const { return table_; }
    QProgressBar* progress() const { return progress_; }
    QPushButton* playOnButton() const { return playOn_; }
    // "ｹﾞｰﾑをｺﾋﾟｰ": the link of the game reviewed onto the clipboard.
    QPushButton* copyGameButton() const { return copyGame_; }
    const history::Review& review() const { return review_; }
    bool working() const { return worker_.joinable() && !done_; }
    // The cell the better-click frame shows on, or -1.
    int markedCell() const;
    // The cell the ring of the click played shows on, or -1.
    int playedCell() const;

signals:
    // Every position is worked out (or the work was cancelled).
    void reviewFinished();

protected:
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void progressed(const history::Review& sofar, int doneCount);
    void finished(const history::Review& r);
    void fillRow(int row);
    void rowChosen();
    void showPosition(int row);
    void restoreBoard();
    void stopWork();
    void retextStatus();

    Form1& form_;
    history::GameRecord game_;
    PlayFrom playFrom_;
    std::vector<BoardCells> positions_;
    std::vector<int32_t> scoreBefore_;
    std::array<int, kCellCount> savedPictures_{};
    bool previewing_ = false;

    history::Review review_;
    int doneCount_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
    std::atomic<bool> stop_{false};
    std::thread worker_;

    QLabel* status_ = nullptr;
    QLabel* legend_ = nullptr;
    QLabel* marks_ = nullptr;
    QTableWidget* table_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* playOn_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* copyGame_ = nullptr;
    QPointer<HintMark> mark_;    // the better click, framed as the hint frames its click
    QPointer<HintMark> played_;  // the click played, ringed
};

// Shows `mark` over `cell` of the form's board, or hides it for -1.
void showMark(HintMark* mark, int cell, Form1& form);

}  // namespace tessaron
