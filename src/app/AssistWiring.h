// SPDX-License-Identifier: MIT
#pragma once
// The solver's help on the main window: "ﾋﾝﾄ", "最高点" and "解答" of the 操作 menu.
//
// Searches run on one worker thread; their answers come back through the event loop, and the
// board's generation decides whether they still count. Questions wait their turn. While the
// solver thinks for more than a moment a small window says so, with a cancel; before it shows,
// the board still plays, and a best score given up by a change of the board is said to be.
// Any click, key or command of the game stops a solution being played.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <memory>

#include "play/Assist.h"

class QProgressDialog;

namespace tessaron {

class Form1;
class HintMark;

class AssistWiring final : public QObject {
    Q_OBJECT
public:
    explicit AssistWiring(Form1& form);
    ~AssistWiring() override;

    Assist& assist() { return assist_; }
    SolverWorker& worker() { return *worker_; }
    // The cell the hint mark frames, or -1 when none shows.
    int markedCell() const;
    // Answers waiting in the event loop or a search under way.
    bool busy() const;

    // How often the solution looks whether to click next.
    void setSolutionTickMs(int ms) { solutionTimer_.setInterval(ms); }
    // The window that shows the solver at work, while it shows; it appears after `ms` of thinking.
    QProgressDialog* progressWindow() const;
    void setProgressDelayMs(int ms) { progressDelayMs_ = ms; }

    // The three entries, as the menu runs them.
    void hint();
    void bestScore();
    void solution();
    // The clicks of a game opened from a link, played from the board now as the solution plays.
    void playClicks(const std::vector<int>& clicks);
    // The player's command: no more clicks of the solution.
    void stopSolution();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ask(std::optional<SolveJob> job);
    void answered(const SolveAnswer& answer);
    void boardChanged();
    void refresh();
    void hideMark();
    void showProgress();
    void closeProgress();
    void cancelled();

    Form1& form_;
    Game& game_;  // kept: the window is half gone when this goes with it
    Assist assist_;
    std::unique_ptr<SolverWorker> worker_;
    QTimer solutionTimer_;
    QPointer<HintMark> mark_;
    std::atomic<int> posted_{0};  // answers posted by the worker and not yet taken
    QTimer progressTimer_;
    QElapsedTimer thinkingFor_;
    double thinkingBudget_ = 0;   // seconds the questions asked may take in all
    int progressDelayMs_ = 1200;  // past a hint's own time
    QPointer<QProgressDialog> progress_;
    bool updatingProgress_ = false;  // inside the progress window's own update
};

// Installs the wiring on the main window; it lives as long as the window.
AssistWiring* installAssist(Form1& form);

}  // namespace tessaron
