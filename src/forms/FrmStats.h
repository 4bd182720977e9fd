// SPDX-License-Identifier: MIT
#pragma once
// "成績": the player's progress through the missions, grade by grade, and the Random games,
// with a histogram of their scores and the scores over time.
#include <QDialog>
#include <QWidget>

#include "history/Stats.h"

class QLabel;
class QTableWidget;

namespace tessaron {

// The two pictures of the Random scores, drawn to whatever size and font the window has.
class ScoreCharts final : public QWidget {
    Q_OBJECT
public:
    explicit ScoreCharts(QWidget* parent = nullptr);
    void setScores(const history::RandomProgress& random);
    const std::vector<history::Bin>& bins() const { return bins_; }
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<history::SeriesPoint> series_;
    std::vector<history::Bin> bins_;
    int64_t played_ = 0;
    int32_t best_ = 0;
};

class FrmStats final : public QDialog {
    Q_OBJECT
public:
    explicit FrmStats(QWidget* parent = nullptr);
    // Shows what the history says; `readable` false: the history could not be read.
    void show(const history::Progress& progress, bool readable);

    QTableWidget* missions() const { return missions_; }
    QLabel* grades() const { return grades_; }
    QLabel* random() const { return random_; }
    QLabel* newPuzzles() const { return newPuzzles_; }  // a line per grade played; hidden when none
    QLabel* daily() const { return daily_; }            // hidden when there is no daily puzzle to report on
    ScoreCharts* charts() const { return charts_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void fill();

    history::Progress progress_;
    bool readable_ = true;
    QTableWidget* missions_ = nullptr;
    QLabel* grades_ = nullptr;
    QLabel* random_ = nullptr;
    QLabel* daily_ = nullptr;
    QLabel* newPuzzles_ = nullptr;
    QLabel* chartsTitle_ = nullptr;
    ScoreCharts* charts_ = nullptr;
};

}  // namespace tessaron
