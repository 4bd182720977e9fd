// SPDX-License-Identifier: MIT
#pragma once
// The game's pictures, drawn at whatever size they are shown so they stay crisp at any scale.
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QSize>

namespace tessaron::art {

// Paints picture `id` into `rect`: 0..15 arrow tiles, 16 the plain stone tile, 19..24 the
// three face sets (face, hurt face). Any other id (no picture) paints nothing.
void paintPicture(QPainter& p, const QRectF& rect, int id);

// The picture as a pixmap of `logicalSize` for a screen with `dpr` device pixels per pixel.
QPixmap picturePixmap(int id, QSize logicalSize, qreal dpr);

// The title artwork: the name as a coloured logo over a red star burst, the version beneath, on black.
void paintTitle(QPainter& p, const QRectF& rect);

}  // namespace tessaron::art
