// SPDX-License-Identifier: MIT
#pragma once
// The daily puzzle on the main window: "今日の問題" and "過去の問題..." in the game menu, the
// result box at the end of a daily game, and the calendar of past dates.
#include <QObject>
#include <QString>
#include <functional>

#include "files/DailyResults.h"

class QAction;

namespace tessaron {

class Form1;

// The daily puzzle's entries run from the menu table. Its end of game sits in front of the
// records': a daily game ends in its result box, any other as before. It sits in front of the
// solution's end as well: a daily game the solution played in says that it is not kept.
class DailyMenu final : public QObject, public GameEnder {
public:
    // `today` gives the player's local date; `resultsFile` the file of kept results.
    DailyMenu(Form1& form, std::function<CivilDate()> today, QString resultsFile);

    QAction* todayEntry = nullptr;     // "今日の問題"
    QAction* calendarEntry = nullptr;  // "過去の問題..."

    ~DailyMenu() override;

    void openToday() { openDate(today_()); }
    void openDate(const CivilDate& date);
    void showCalendar();
    const DailySession& session() const { return session_; }
    CivilDate today() const { return today_(); }
    const QString& resultsFile() const { return resultsFile_; }
    // A practice is under way: the help it has is no help to the daily game.
    void setPractising(std::function<bool()> practising) { practising_ = std::move(practising); }
    // The kept results, with any the file could not take yet (held for the run).
    std::map<std::string, DailyResult> results() const { return results_.results(); }
    const DailyResultsKeeper& resultsKeeper() const { return results_; }
    // What a result is to say of the help it had.
    void hintUsed();
    void undoUsed();
    void solutionUsed();

    void GameEnd() override;

private:
    class SolvedEnd final : public GameEnder {
    public:
        explicit SolvedEnd(DailyMenu& m) : m_(m) {}
        void GameEnd() override { m_.solvedGameEnd(); }

    private:
        DailyMenu& m_;
    };
    void solvedGameEnd();
    bool countsForResult() const;
    // The result box; true when the player asked for the review from it (offered when
    // `reviewable`: a game the player played, not the solution).
    bool showResult(bool reviewable);

    Form1& form_;
    std::function<CivilDate()> today_;
    std::function<bool()> practising_;
    QString resultsFile_;
    DailyResultsKeeper results_;
    DailySession session_;
    Game& game_;                      // kept: the window is half gone when this goes with it
    GameEnder* recordEnd_ = nullptr;  // the records' end, for any other game
    SolvedEnd solvedEnd_{*this};
    GameEnder* noRecordEnd_ = nullptr;  // the solution's end, which restarts the puzzle
    bool shareWithLink_ = false;        // the share text carries the game's link: the player's choice
};

// The player's local date today, brought into the years a daily puzzle has.
CivilDate localToday();
// The file of kept results in the per-user data folder, e.g. ~/.local/share/Tessaron/daily.tsv.
QString dailyResultsFile();

DailyMenu* installDaily(Form1& form, std::function<CivilDate()> today = localToday,
                        QString resultsFile = dailyResultsFile());

}  // namespace tessaron
