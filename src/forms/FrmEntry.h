// SPDX-License-Identifier: MIT
#pragma once
// The record window of a finished puzzle: congratulation with a name box, or consolation.
#include <QDialog>

#include "game/Game.h"
#include "records/GameEnd.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaron {

// A picture of the picture set, stretched over the whole widget.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr) : QWidget(parent) {}
    void setPicture(int id);
    int picture() const { return id_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int id_ = kNoPicture;
};

class FrmEntry : public QDialog {
public:
    FrmEntry(Game& g, QWidget* parent = nullptr);

    const RecordEntry& state() const { return entry_; }

    PictureBox* ImgFace;
    QLabel* Label1;
    QLineEdit* TxtName;
    QPushButton* CmdOk;

private:
    RecordEntry entry_;
};

}  // namespace tessaron
