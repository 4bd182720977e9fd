// SPDX-License-Identifier: MIT
#pragma once
// New puzzles on the main window: "新しい問題" with its four grades in the game menu, "次の問題"
// after one, and the making of every proved board off the window's thread (the day's too), with
// a small window and a cancel when a board keeps the player waiting more than a moment.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "files/NewPuzzle.h"

class QDialog;

namespace tessaron {

class Form1;

// A seed for each new puzzle, 0 to 4294967295 (what `tessaron-cli new --grade G --seed N` takes).
uint64_t randomPuzzleSeed();

class NewPuzzleMenu final : public QObject {
public:
    // `target` shows the proved best beside the labels, when given.
    explicit NewPuzzleMenu(Form1& form, std::function<uint64_t()> seeds = randomPuzzleSeed);
    ~NewPuzzleMenu() override;

    // A new puzzle of the grade: at once when one was made ahead, else when it is made.
    void deal(int gradeIndex);
    // The next one of the grade on the board.
    void next();
    // The board is the new puzzle opened last.
    bool on() const;
    const NewPuzzleSession& session() const { return session_; }

    // The day's board, made on the worker; `open` gets it on the window's thread unless the wait
    // is given up or another board is asked for first.
    void makeDaily(const CivilDate& date, std::function<void(const DailyPuzzle&)> open);

    // A board is waited for; the small window, while it shows.
    bool waiting() const;
    QDialog* waitWindow() const;
    // How long a wait goes before the small window shows.
    void setWaitDelay(int ms) { waitDelayMs_ = ms; }
    BoardMaker& maker() { return *maker_; }

private:
    void startWait();
    void takeArrived();
    void showWait();
    void closeWait();
    void giveUp();

    Form1& form_;
    NewPuzzleSession session_;
    std::function<void(const DailyPuzzle&)> openDaily_;  // set while the day's board is waited for
    QTimer waitTimer_;
    QPointer<QDialog> waitWindow_;
    int waitDelayMs_ = 300;
    bool busyCursor_ = false;
    std::unique_ptr<BoardMaker> maker_;  // last: gone, and its thread joined, first
};

NewPuzzleMenu* installNewPuzzles(Form1& form);

}  // namespace tessaron
