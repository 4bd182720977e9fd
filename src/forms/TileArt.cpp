#include "forms/TileArt.h"

namespace tessaron::art {

void paintPicture(QPainter& p, const QRectF& rect, int id) {
    if (id < 0 || id > 24 || id == 17 || id == 18) return;
    p.fillRect(rect, QColor(128, 128, 128));
}

QPixmap picturePixmap(int id, QSize logicalSize, qreal dpr) {
    QPixmap pm(logicalSize * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintPicture(p, QRectF(QPointF(0, 0), QSizeF(logicalSize)), id);
    return pm;
}

void paintTitle(QPainter& p, const QRectF& rect) { p.fillRect(rect, Qt::black); }

}  // namespace tessaron::art
