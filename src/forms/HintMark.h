// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace tessaron {

// A bright frame over one board cell, lined in black; the board's pictures show through, clicks
// go past it. Cyan and inset, where the keyboard's cursor is yellow at the cell's edge: the two
// never look alike, and both show on the same cell. The review marks the click played with an
// orange ring where that frame would be: a ring and a square tell the two apart without their
// colours.
class HintMark final : public QWidget {
public:
    enum class Shape { Frame, Ring };
    explicit HintMark(QWidget* board, Shape shape = Shape::Frame);
    int cell = -1;
    const Shape shape;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace tessaron
