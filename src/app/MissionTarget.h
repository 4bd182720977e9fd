// SPDX-License-Identifier: MIT
#pragma once
// The proved best of a shipped mission, shown beside the score labels ("目標 3100"), so that a
// player knows how far a finish is from the best the mission allows. The designed labels stay
// as they are; this one shows only while the puzzle on the board is a mission as it shipped,
// or the daily puzzle, whose target is its proved best. A practice game takes the same place
// to say what it is: a game that counts for nothing is never taken for the real one.
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QLabel>

#include "game/Game.h"

namespace tessaron {

class DailyMenu;
class NewPuzzleMenu;
class Form1;

class MissionTarget final : public QObject {
public:
    // `shippedFolder` gives the folder of the shipped pack (with its manifest).
    MissionTarget(Form1& form, std::function<QString()> shippedFolder);

    QLabel* label() const { return label_; }
    void refresh();
    // The daily puzzle's target, and a new puzzle's proved best, show the same way while their
    // board is on screen.
    void followDaily(const DailyMenu& daily);
    void followNewPuzzles(const NewPuzzleMenu& puzzles);
    // While a practice is under way the place says so ("練習中") instead, in another colour.
    void followPractice(std::function<bool()> practising);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    Form1& form_;
    std::function<QString()> shippedFolder_;
    std::function<std::optional<int32_t>()> dailyTarget_;
    std::function<std::optional<int32_t>()> newPuzzleTarget_;
    std::function<bool()> practising_;
    QPointer<QLabel> label_;
    // What the label was worked out for: the manifest is read again only when these change.
    std::string path_;
    GameMode mode_ = GameMode::None;
    std::array<int16_t, 64> cells_{};
    std::optional<int32_t> best_;
    bool known_ = false;
};

}  // namespace tessaron
