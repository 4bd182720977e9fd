// SPDX-License-Identifier: MIT
#include "forms/HintMark.h"

#include <QPainter>

#include <algorithm>

namespace tessaron {

HintMark::HintMark(QWidget* board, Shape shape) : QWidget(board), shape(shape) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void HintMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Inside the band the cursor's frame takes at the cell's edge, so both show on one cell.
    const qreal cursorBand = std::max<qreal>(2.0, std::min(width(), height()) / 12.0) + 2.0;
    const int w = std::max(4, width() / 8);
    const qreal in = cursorBand + w / 2.0;
    const QRectF frame = QRectF(rect()).adjusted(in, in, -in, -in);
    // A black outline, and the mark's colour inside it, so it shows on tiles of every colour.
    const auto stroke = [&](const QColor& colour, const auto& draw) {
        QPen pen(Qt::black, w);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        draw();
        pen.setColor(colour);
        pen.setWidthF(w - 2.0);
        p.setPen(pen);
        draw();
    };
    if (shape == Shape::Ring) {
        // The frame's square, rounded: on one cell (which the review never asks for) the
        // frame's corners would still show outside the ring.
        p.setRenderHint(QPainter::Antialiasing);
        stroke(QColor(255, 140, 0), [&] { p.drawEllipse(frame); });
        return;
    }
    stroke(QColor(0, 200, 255), [&] { p.drawRect(frame); });
}

}  // namespace tessaron
