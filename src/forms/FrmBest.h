// SPDX-License-Identifier: MIT
#pragma once
// The random-mode best ten: viewed from the menu, or taking the entry of a finished game.
#include <QDialog>
#include <array>

#include "game/Game.h"
#include "records/BestTen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaron {

class FrmBest : public QDialog {
public:
    FrmBest(Game& g, QWidget* parent = nullptr);

    // The game behind a table opened for viewing has ended: take its entry here.
    void takeEntry();

    const BestTable& state() const { return table_; }

    QLabel* Title;
    std::array<QLabel*, kBestRows> BestName{};
    std::array<QLabel*, kBestRows> BestScore{};
    QLabel* Label1;
    QLineEdit* EntryName;
    QPushButton* BtnOk;

private:
    void refresh();
    void BestClose();

    BestTable table_;
};

}  // namespace tessaron
