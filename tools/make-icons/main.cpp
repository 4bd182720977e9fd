// SPDX-License-Identifier: MIT
// tessaron-make-icons SVG THEME_DIR CONTEXT NAME SIZE...
//
// Draws SVG at every SIZE into THEME_DIR/SIZExSIZE/CONTEXT/NAME.png, the layout of the hicolor
// icon theme. Desktops that cannot draw SVG, and small sizes that want their own pixels, take
// these. No window system is needed: the pictures are painted straight into images.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fputs("usage: tessaron-make-icons SVG THEME_DIR CONTEXT NAME SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "tessaron-make-icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString theme = QString::fromLocal8Bit(argv[2]);
    const QString context = QString::fromLocal8Bit(argv[3]);
    const QString name = QString::fromLocal8Bit(argv[4]);
    for (int i = 5; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 4096) {
            std::fprintf(stderr, "tessaron-make-icons: %s is not a size\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            svg.render(&p, QRectF(0, 0, size, size));
        }
        const QString dir = QStringLiteral("%1/%2x%2/%3").arg(theme).arg(size).arg(context);
        const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "tessaron-make-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
