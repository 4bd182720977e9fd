// SPDX-License-Identifier: MIT
#include "forms/TileArt.h"

#include "Version.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

// Every picture is drawn in a 100 x 100 unit square that the painter stretches onto the cell, so
// lines and shapes keep their proportions from a tiny cell to a large HiDPI one. Nothing here is
// a bitmap: the same code gives crisp edges at any size.

namespace tessaron::art {
namespace {

constexpr qreal kUnit = 100.0;
constexpr qreal kDegree = std::numbers::pi / 180.0;

QPen pen(const QColor& c, qreal width, Qt::PenCapStyle cap = Qt::RoundCap,
         Qt::PenJoinStyle join = Qt::RoundJoin) {
    return QPen(QBrush(c), width, Qt::SolidLine, cap, join);
}

// ---------------------------------------------------------------------------------------------
// The stone

void paintStone(QPainter& p) {
    const qreal b = 7.0;  // bevel width
    // Body: a cool grey with light falling from the top left.
    QLinearGradient body(0, 0, kUnit, kUnit);
    body.setColorAt(0.0, QColor(176, 178, 182));
    body.setColorAt(1.0, QColor(132, 134, 138));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRect(QRectF(0, 0, kUnit, kUnit));

    // Bevel: lit top and left, shaded bottom and right.
    const QPointF o0(0, 0), o1(kUnit, 0), o2(kUnit, kUnit), o3(0, kUnit);
    const QPointF i0(b, b), i1(kUnit - b, b), i2(kUnit - b, kUnit - b), i3(b, kUnit - b);
    auto facet = [&](QPointF a, QPointF c, QPointF d, QPointF e, const QColor& col) {
        const std::array<QPointF, 4> pts{a, c, d, e};
        p.setBrush(col);
        p.drawPolygon(pts.data(), 4);
    };
    facet(o0, o1, i1, i0, QColor(222, 224, 228));
    facet(o0, i0, i3, o3, QColor(200, 202, 206));
    facet(o3, i3, i2, o2, QColor(92, 94, 98));
    facet(o1, o2, i2, i1, QColor(112, 114, 118));

    // Face of the stone: a soft dome of light, then a faint mottling so it reads as stone.
    QRadialGradient dome(QPointF(38, 34), 75);
    dome.setColorAt(0.0, QColor(184, 186, 190));
    dome.setColorAt(1.0, QColor(142, 144, 148));
    p.setBrush(dome);
    p.drawRect(QRectF(i0, i2));

    std::uint32_t seed = 0x7e55a;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<qreal>((seed >> 8) & 0xffff) / 65535.0;
    };
    for (int k = 0; k < 46; ++k) {
        const qreal x = b + 2 + next() * (kUnit - 2 * b - 4);
        const qreal y = b + 2 + next() * (kUnit - 2 * b - 4);
        const qreal r = 0.8 + next() * 2.2;
        const bool light = next() < 0.5;
        p.setBrush(light ? QColor(255, 255, 255, 26) : QColor(40, 40, 48, 26));
        p.drawEllipse(QPointF(x, y), r, r * (0.6 + next() * 0.4));
    }

    // A thin dark seam around the edge keeps neighbouring stones apart on the board.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(60, 62, 66, 160), 1.6, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(0.8, 0.8, kUnit - 1.6, kUnit - 1.6));
}

// ---------------------------------------------------------------------------------------------
// Arrow tiles

void paintBall(QPainter& p, QPointF c, qreal r, const QColor& base) {
    QRadialGradient g(c, r, c + QPointF(-r * 0.35, -r * 0.4));
    g.setColorAt(0.0, base.lighter(165));
    g.setColorAt(0.45, base);
    g.setColorAt(1.0, base.darker(230));
    p.setPen(pen(base.darker(300), r * 0.12));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // Glint: the sharp highlight that makes it read as glossy even at a few pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(c + QPointF(-r * 0.36, -r * 0.42), r * 0.30, r * 0.20);
    // Bounce light from below.
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(c + QPointF(r * 0.2, r * 0.5), r * 0.38, r * 0.16);
}

// Unit vectors of the four directions: up, right, down, left (y grows downwards).
QPointF directionOf(int dir) {
    switch (dir & 3) {
        case 0: return {0, -1};
        case 1: return {1, 0};
        case 2: return {0, 1};
        default: return {-1, 0};
    }
}

void paintArrowTile(QPainter& p, int code) {
    paintStone(p);
    const int dir = code % 4;
    const int reach = code / 4 + 1;
    const QPointF c(50, 50);
    const qreal R = 33.0;
    const QPointF d = directionOf(dir);
    const QPointF n(-d.y(), d.x());  // across the direction

    // Disc with a sunken rim and a faint sheen so it looks set into the stone.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(c + QPointF(0.8, 1.2), R + 1.6, R + 1.6);
    QRadialGradient disc(c, R, c + QPointF(-R * 0.3, -R * 0.35));
    disc.setColorAt(0.0, QColor(58, 60, 66));
    disc.setColorAt(0.75, QColor(18, 18, 22));
    disc.setColorAt(1.0, QColor(4, 4, 6));
    p.setBrush(disc);
    p.setPen(pen(QColor(40, 40, 44), 1.4));
    p.drawEllipse(c, R, R);

    // The arrowhead: a white triangle on the rim, tip out over the stone.
    const QPointF tip = c + d * (R + 11.0);
    const QPointF base = c + d * (R - 11.0);
    const qreal half = 13.0;
    const std::array<QPointF, 3> tri{tip, base + n * half, base - n * half};
    p.setPen(pen(QColor(20, 20, 24), 2.2, Qt::RoundCap, Qt::MiterJoin));
    QLinearGradient tg(base, tip);
    tg.setColorAt(0.0, QColor(236, 236, 240));
    tg.setColorAt(1.0, QColor(255, 255, 255));
    p.setBrush(tg);
    p.drawPolygon(tri.data(), 3);

    // The balls: how far the tile goes. They sit a little back from the arrowhead.
    const QPointF m = c - d * 4.5;
    switch (reach) {
        case 1: paintBall(p, m, 14.0, QColor(222, 32, 28)); break;
        case 2: {
            const QColor yellow(246, 196, 18);
            paintBall(p, m + d * 10.0, 9.8, yellow);
            paintBall(p, m - d * 10.0, 9.8, yellow);
            break;
        }
        case 3: {
            // A triangle that itself points the way.
            const QColor green(36, 176, 58);
            paintBall(p, m + d * 9.0, 8.8, green);
            paintBall(p, m - d * 7.0 + n * 10.0, 8.8, green);
            paintBall(p, m - d * 7.0 - n * 10.0, 8.8, green);
            break;
        }
        default: {
            const QColor blue(40, 96, 236);
            for (int a : {-1, 1})
                for (int b : {-1, 1}) paintBall(p, m + d * (a * 9.0) + n * (b * 9.0), 8.2, blue);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Faces: shared pieces

void paintShadowUnder(QPainter& p, QPointF c, qreal rx, qreal ry) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 40, 70));
    p.drawEllipse(c, rx, ry);
}

void fillSkin(QPainter& p, const QPainterPath& path, const QColor& skin, QPointF light, qreal radius) {
    QRadialGradient g(light, radius);
    g.setColorAt(0.0, skin.lighter(112));
    g.setColorAt(0.7, skin);
    g.setColorAt(1.0, skin.darker(125));
    p.setPen(pen(skin.darker(210), 1.8));
    p.setBrush(g);
    p.drawPath(path);
}

void paintOpenEye(QPainter& p, QPointF c, qreal rx, qreal ry, const QColor& iris, qreal look = 0.0) {
    p.setPen(pen(QColor(30, 22, 20), 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(c, rx, ry);
    const QPointF ic = c + QPointF(look * rx * 0.25, ry * 0.12);
    QRadialGradient g(ic, ry * 0.8);
    g.setColorAt(0.0, iris.lighter(140));
    g.setColorAt(1.0, iris.darker(150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(ic, rx * 0.78, ry * 0.78);
    p.setBrush(QColor(14, 10, 10));
    p.drawEllipse(ic, rx * 0.42, ry * 0.45);
    p.setBrush(Qt::white);
    p.drawEllipse(ic + QPointF(-rx * 0.28, -ry * 0.32), rx * 0.26, ry * 0.22);
}

// "> <": eyes squeezed shut. `side` -1 for the left eye (points right), +1 for the right.
void paintSqueezedEye(QPainter& p, QPointF c, qreal w, qreal h, int side, const QColor& ink, qreal width) {
    QPainterPath e;
    e.moveTo(c + QPointF(-side * w, -h));
    e.lineTo(c + QPointF(side * w * 0.9, 0));
    e.lineTo(c + QPointF(-side * w, h));
    p.setPen(pen(ink, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(e);
}

void paintTear(QPainter& p, QPointF top, qreal size) {
    QPainterPath t;
    t.moveTo(top);
    t.cubicTo(top + QPointF(size * 0.2, size * 0.55), top + QPointF(size * 0.75, size * 0.9),
              top + QPointF(0, size * 1.35));
    t.cubicTo(top + QPointF(-size * 0.75, size * 0.9), top + QPointF(-size * 0.2, size * 0.55), top);
    QLinearGradient g(top, top + QPointF(0, size * 1.4));
    g.setColorAt(0.0, QColor(200, 236, 255));
    g.setColorAt(1.0, QColor(70, 150, 240));
    p.setPen(pen(QColor(30, 90, 180), size * 0.12));
    p.setBrush(g);
    p.drawPath(t);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(top + QPointF(-size * 0.18, size * 0.85), size * 0.14, size * 0.2);
}

// The cartoon lump that rises where the tile hit.
void paintBump(QPainter& p, QPointF base, qreal r) {
    QRadialGradient g(base + QPointF(-r * 0.3, -r * 0.5), r * 1.3);
    g.setColorAt(0.0, QColor(255, 190, 180));
    g.setColorAt(1.0, QColor(220, 70, 70));
    p.setPen(pen(QColor(140, 30, 30), r * 0.14));
    p.setBrush(g);
    p.drawChord(QRectF(base.x() - r, base.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(base + QPointF(-r * 0.35, -r * 0.62), r * 0.25, r * 0.16);
}

// Little strokes and a star fanning out from the point of impact.
void paintPainMarks(QPainter& p, QPointF c, qreal r) {
    p.setPen(pen(QColor(255, 236, 60), r * 0.16));
    for (int k = 0; k < 3; ++k) {
        const qreal a = (-150 + k * 50) * kDegree;
        const QPointF u(std::cos(a), std::sin(a));
        p.drawLine(c + u * r * 0.55, c + u * r);
    }
    QPainterPath star;
    for (int k = 0; k < 10; ++k) {
        const qreal a = (-90 + k * 36) * kDegree;
        const qreal rr = (k % 2) ? r * 0.22 : r * 0.5;
        const QPointF pt = c + QPointF(r * 1.05, -r * 0.1) + QPointF(std::cos(a), std::sin(a)) * rr;
        if (k == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(pen(QColor(170, 110, 0), r * 0.07));
    p.setBrush(QColor(255, 224, 40));
    p.drawPath(star);
}

// Behind a hurt face: a flash of impact, so the hit shows even in a small cell.
void paintImpactFlash(QPainter& p) {
    QPainterPath star;
    const QPointF c(50, 50);
    for (int k = 0; k < 24; ++k) {
        const qreal a = (k * 15 - 90) * kDegree;
        const qreal r = (k % 2) ? 30.0 : ((k / 2) % 2 ? 44.0 : 50.0);
        const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * r;
        if (k == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    QRadialGradient g(c, 50);
    g.setColorAt(0.0, QColor(255, 240, 120, 230));
    g.setColorAt(0.6, QColor(255, 150, 40, 200));
    g.setColorAt(1.0, QColor(230, 40, 20, 170));
    p.save();
    p.setClipRect(QRectF(7, 7, 86, 86));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(star);
    p.restore();
}

void paintBlush(QPainter& p, QPointF c, qreal rx, qreal ry, int alpha = 110) {
    QRadialGradient g(c, rx);
    g.setColorAt(0.0, QColor(255, 90, 110, alpha));
    g.setColorAt(1.0, QColor(255, 90, 110, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, rx, ry);
}

// ---------------------------------------------------------------------------------------------
// RUK: a sporty boy with spiky black hair and a red headband.

// The headband, with its knot tails flying out to the right.
void paintRukHeadband(QPainter& p) {
    QPainterPath band;
    band.moveTo(21, 37);
    band.cubicTo(30, 27, 70, 27, 79, 37);
    band.lineTo(79.5, 43);
    band.cubicTo(70, 34, 30, 34, 20.5, 43);
    band.closeSubpath();
    QPainterPath tails;
    tails.moveTo(78, 38);
    tails.cubicTo(86, 33, 90, 28, 96, 26);
    tails.lineTo(92, 34);
    tails.cubicTo(88, 37, 84, 40, 79, 42);
    tails.moveTo(78, 40);
    tails.cubicTo(85, 42, 90, 46, 95, 50);
    tails.lineTo(87, 49);
    tails.cubicTo(84, 46, 81, 44, 79, 43);
    QLinearGradient bg(0, 28, 0, 44);
    bg.setColorAt(0.0, QColor(255, 80, 60));
    bg.setColorAt(1.0, QColor(190, 20, 20));
    p.setPen(pen(QColor(110, 0, 0), 1.4));
    p.setBrush(bg);
    p.drawPath(tails);
    p.drawPath(band);
}

void paintRukCheer(QPainter& p, const QColor& skin, const QColor& hairC, const QColor& ink) {
    // Bold, cheerful brows and eyes.
    p.setPen(pen(hairC, 3.4));
    p.drawLine(QPointF(30, 48), QPointF(42, 46));
    p.drawLine(QPointF(58, 46), QPointF(70, 48));
    paintOpenEye(p, QPointF(37, 57), 6.0, 7.2, QColor(120, 70, 30), 0.4);
    paintOpenEye(p, QPointF(63, 57), 6.0, 7.2, QColor(120, 70, 30), 0.4);
    // Big grin.
    QPainterPath mouth;
    mouth.moveTo(36, 70);
    mouth.cubicTo(42, 73, 58, 73, 64, 70);
    mouth.cubicTo(62, 82, 38, 82, 36, 70);
    p.setPen(pen(ink, 1.8));
    p.setBrush(QColor(140, 30, 30));
    p.drawPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath teeth;
    teeth.moveTo(37.5, 71);
    teeth.cubicTo(43, 73.5, 57, 73.5, 62.5, 71);
    teeth.lineTo(61.5, 74.5);
    teeth.cubicTo(55, 76, 45, 76, 38.5, 74.5);
    teeth.closeSubpath();
    p.drawPath(teeth);
    p.setBrush(QColor(240, 110, 110));
    p.drawEllipse(QPointF(50, 78), 6, 2.4);
    p.setPen(pen(skin.darker(160), 1.6));
    p.drawArc(QRectF(46.5, 62, 7, 5), 200 * 16, 140 * 16);  // nose
    paintBlush(p, QPointF(29, 68), 6, 3.6, 70);
    paintBlush(p, QPointF(71, 68), 6, 3.6, 70);
}

void paintRukHurt(QPainter& p, const QColor& skin, const QColor& hairC, const QColor& ink) {
    // Squeezed eyes, gritted teeth, a lump on the crown.
    p.setPen(pen(hairC, 3.2));
    p.drawLine(QPointF(30, 46), QPointF(42, 50));
    p.drawLine(QPointF(58, 50), QPointF(70, 46));
    paintSqueezedEye(p, QPointF(37, 58), 5.6, 5.0, -1, ink, 3.0);
    paintSqueezedEye(p, QPointF(63, 58), 5.6, 5.0, 1, ink, 3.0);
    QPainterPath mouth;
    mouth.addRoundedRect(QRectF(37, 70, 26, 9), 3.5, 3.5);
    p.setPen(pen(ink, 1.8));
    p.setBrush(Qt::white);
    p.drawPath(mouth);
    p.setPen(pen(ink, 1.1));
    p.drawLine(QPointF(37.5, 74.5), QPointF(62.5, 74.5));
    for (qreal x : {43.5, 50.0, 56.5}) p.drawLine(QPointF(x, 70.5), QPointF(x, 78.5));
    p.setPen(pen(skin.darker(160), 1.6));
    p.drawArc(QRectF(46.5, 62, 7, 5), 200 * 16, 140 * 16);
    paintBump(p, QPointF(44, 22), 8.5);
    paintPainMarks(p, QPointF(44, 14), 9);
    paintTear(p, QPointF(78, 52), 7);
}

void paintRuk(QPainter& p, bool hurt) {
    const QColor skin(238, 186, 134);
    const QColor hairC(36, 34, 58);

    paintShadowUnder(p, QPointF(52, 90), 26, 5);

    // Spiky hair behind the head.
    QPainterPath spikes;
    const std::array<QPointF, 15> sp{QPointF(18, 60), QPointF(12, 40), QPointF(22, 38), QPointF(18, 20),
                                     QPointF(32, 27), QPointF(35, 9),  QPointF(47, 22), QPointF(58, 8),
                                     QPointF(64, 24), QPointF(80, 14), QPointF(78, 32), QPointF(90, 32),
                                     QPointF(82, 44), QPointF(88, 58), QPointF(50, 50)};
    spikes.moveTo(sp[0]);
    for (std::size_t k = 1; k < sp.size(); ++k) spikes.lineTo(sp[k]);
    spikes.closeSubpath();
    QLinearGradient hg(0, 10, 0, 60);
    hg.setColorAt(0.0, hairC.lighter(190));
    hg.setColorAt(1.0, hairC);
    p.setPen(pen(QColor(10, 10, 20), 1.8, Qt::RoundCap, Qt::MiterJoin));
    p.setBrush(hg);
    p.drawPath(spikes);

    // Ears and head.
    QPainterPath ears;
    ears.addEllipse(QPointF(20, 60), 6, 8);
    ears.addEllipse(QPointF(80, 60), 6, 8);
    fillSkin(p, ears, skin, QPointF(40, 50), 40);
    QPainterPath head;
    head.moveTo(22, 46);
    head.cubicTo(22, 30, 78, 30, 78, 46);
    head.cubicTo(79, 66, 70, 86, 50, 87);
    head.cubicTo(30, 86, 21, 66, 22, 46);
    fillSkin(p, head, skin, QPointF(42, 52), 42);

    // Fringe over the forehead.
    QPainterPath fringe;
    fringe.moveTo(21, 47);
    fringe.cubicTo(20, 28, 80, 26, 79, 47);
    fringe.lineTo(72, 40);
    fringe.lineTo(66, 47);
    fringe.lineTo(58, 39);
    fringe.lineTo(50, 46);
    fringe.lineTo(43, 38);
    fringe.lineTo(35, 46);
    fringe.lineTo(29, 39);
    fringe.closeSubpath();
    p.setPen(pen(QColor(10, 10, 20), 1.6, Qt::RoundCap, Qt::MiterJoin));
    p.setBrush(hg);
    p.drawPath(fringe);

    paintRukHeadband(p);

    const QColor ink(30, 20, 16);
    if (hurt)
        paintRukHurt(p, skin, hairC, ink);
    else
        paintRukCheer(p, skin, hairC, ink);
}

// ---------------------------------------------------------------------------------------------
// PIM: a girl with pink hair in two buns, big blue eyes and a yellow ribbon.

void paintPim(QPainter& p, bool hurt) {
    const QColor skin(255, 222, 200);
    const QColor hairC(236, 96, 160);
    const QPointF hc(50, 56);

    paintShadowUnder(p, QPointF(50, 91), 27, 5);

    QLinearGradient hg(0, 8, 0, 92);
    hg.setColorAt(0.0, hairC.lighter(130));
    hg.setColorAt(1.0, hairC.darker(130));
    const QPen hairPen = pen(hairC.darker(220), 1.7);

    // Buns, then the long hair behind the head.
    p.setPen(hairPen);
    p.setBrush(hg);
    p.drawEllipse(QPointF(19, 26), 11, 11);
    p.drawEllipse(QPointF(81, 26), 11, 11);
    // Long hair falling behind the head to two rounded ends at the shoulders.
    QPainterPath back;
    back.moveTo(50, 16);
    back.cubicTo(16, 16, 9, 50, 12, 80);
    back.quadTo(13, 90, 22, 89);
    back.quadTo(30, 88, 34, 82);
    back.lineTo(66, 82);
    back.quadTo(70, 88, 78, 89);
    back.quadTo(87, 90, 88, 80);
    back.cubicTo(91, 50, 84, 16, 50, 16);
    p.drawPath(back);

    QPainterPath head;
    head.addEllipse(hc, 29, 29);
    fillSkin(p, head, skin, QPointF(42, 50), 40);

    // Bangs.
    QPainterPath bangs;
    bangs.moveTo(20, 56);
    bangs.cubicTo(16, 20, 84, 20, 80, 56);
    bangs.cubicTo(77, 46, 74, 42, 70, 40);
    bangs.quadTo(66, 46, 60, 46);
    bangs.quadTo(56, 40, 50, 38);
    bangs.quadTo(44, 46, 38, 46);
    bangs.quadTo(34, 40, 30, 40);
    bangs.cubicTo(26, 42, 23, 46, 20, 56);
    p.setPen(hairPen);
    p.setBrush(hg);
    p.drawPath(bangs);
    // Shine on the hair.
    p.setPen(pen(QColor(255, 255, 255, 150), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(30, 24, 40, 20), 60 * 16, 60 * 16);

    // Ribbon on the right bun.
    auto ribbon = [&](QPointF c) {
        QPainterPath r;
        r.moveTo(c);
        r.lineTo(c + QPointF(-9, -6));
        r.lineTo(c + QPointF(-9, 6));
        r.closeSubpath();
        r.moveTo(c);
        r.lineTo(c + QPointF(9, -6));
        r.lineTo(c + QPointF(9, 6));
        r.closeSubpath();
        p.setPen(pen(QColor(170, 120, 0), 1.4, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 214, 40));
        p.drawPath(r);
        p.drawEllipse(c, 2.6, 2.6);
    };
    ribbon(QPointF(74, 17));

    const QColor ink(60, 20, 40);
    if (!hurt) {
        paintOpenEye(p, QPointF(38, 60), 7.0, 8.5, QColor(40, 120, 230));
        paintOpenEye(p, QPointF(62, 60), 7.0, 8.5, QColor(40, 120, 230));
        // Lashes.
        p.setPen(pen(ink, 2.0));
        p.drawLine(QPointF(31.5, 55), QPointF(28.5, 52.5));
        p.drawLine(QPointF(68.5, 55), QPointF(71.5, 52.5));
        paintBlush(p, QPointF(29, 71), 6.5, 4.0);
        paintBlush(p, QPointF(71, 71), 6.5, 4.0);
        // Small happy mouth.
        QPainterPath mouth;
        mouth.moveTo(44, 73);
        mouth.cubicTo(46, 80, 54, 80, 56, 73);
        mouth.closeSubpath();
        p.setPen(pen(ink, 1.5));
        p.setBrush(QColor(220, 60, 80));
        p.drawPath(mouth);
    } else {
        // Eyes screwed shut with tears streaming, mouth open in a wail.
        p.setPen(pen(ink, 2.8));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(31, 57, 14, 8), 20 * 16, 140 * 16);
        p.drawArc(QRectF(55, 57, 14, 8), 20 * 16, 140 * 16);
        p.setPen(pen(ink, 2.0));
        p.drawLine(QPointF(30, 53), QPointF(43, 55.5));
        p.drawLine(QPointF(70, 53), QPointF(57, 55.5));
        QPainterPath mouth;
        mouth.moveTo(41, 76);
        mouth.quadTo(45, 70, 50, 72);
        mouth.quadTo(55, 70, 59, 76);
        mouth.quadTo(55, 84, 50, 83);
        mouth.quadTo(45, 84, 41, 76);
        p.setPen(pen(ink, 1.6));
        p.setBrush(QColor(150, 30, 50));
        p.drawPath(mouth);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 110, 130));
        p.drawEllipse(QPointF(50, 80.5), 4.5, 2.0);
        paintTear(p, QPointF(32, 62), 8.5);
        paintTear(p, QPointF(68, 62), 8.5);
        paintBlush(p, QPointF(50, 68), 18, 5, 60);
        paintPainMarks(p, QPointF(24, 30), 8);
    }
}

// ---------------------------------------------------------------------------------------------
// Professor Polo: a bald old teacher with round glasses, a bushy moustache and a bow tie.

// Bow tie below the chin.
void paintPoloBowTie(QPainter& p) {
    QPainterPath bow;
    bow.moveTo(50, 88);
    bow.lineTo(38, 82);
    bow.lineTo(38, 94);
    bow.closeSubpath();
    bow.moveTo(50, 88);
    bow.lineTo(62, 82);
    bow.lineTo(62, 94);
    bow.closeSubpath();
    p.setPen(pen(QColor(10, 40, 20), 1.5));
    p.setBrush(QColor(30, 140, 70));
    p.drawPath(bow);
    p.drawEllipse(QPointF(50, 88), 3, 3);
}

// Ears, egg-shaped head.
void paintPoloHead(QPainter& p, const QColor& skin) {
    QPainterPath ears;
    ears.addEllipse(QPointF(22, 56), 5.5, 8);
    ears.addEllipse(QPointF(78, 56), 5.5, 8);
    fillSkin(p, ears, skin, QPointF(45, 45), 45);
    QPainterPath head;
    head.moveTo(50, 12);
    head.cubicTo(74, 12, 80, 36, 78, 56);
    head.cubicTo(76, 74, 64, 84, 50, 84);
    head.cubicTo(36, 84, 24, 74, 22, 56);
    head.cubicTo(20, 36, 26, 12, 50, 12);
    fillSkin(p, head, skin, QPointF(42, 34), 50);
    // Shine on the bald crown.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(40, 22), 7, 3.5);
}

// Fluffy grey tufts over the ears.
void paintPoloTufts(QPainter& p, const QColor& grey) {
    auto tuft = [&](qreal x, int side) {
        QPainterPath t;
        for (int k = 0; k < 3; ++k) t.addEllipse(QPointF(x + side * (k % 2) * 2.5, 38 + k * 6.5), 5.5, 5);
        p.setPen(pen(QColor(130, 130, 140), 1.3));
        p.setBrush(grey);
        p.drawPath(t.simplified());
    };
    tuft(21, -1);
    tuft(79, 1);
}

// Forehead wrinkles: the teacher's years.
void paintPoloBrows(QPainter& p, const QColor& skin, bool hurt) {
    p.setPen(pen(skin.darker(150), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(38, 28, 24, 8), 30 * 16, 120 * 16);
    p.drawArc(QRectF(40, 32, 20, 7), 30 * 16, 120 * 16);

    // Bushy brows.
    p.setPen(pen(QColor(150, 150, 160), 3.6));
    if (!hurt) {
        p.drawLine(QPointF(29, 42), QPointF(43, 41));
        p.drawLine(QPointF(57, 41), QPointF(71, 42));
    } else {
        p.drawLine(QPointF(29, 39), QPointF(43, 43));
        p.drawLine(QPointF(57, 43), QPointF(71, 39));
    }
}

// Round glasses; knocked askew when hurt.
void paintPoloGlasses(QPainter& p, const QColor& ink, bool hurt) {
    p.save();
    if (hurt) {
        p.translate(50, 52);
        p.rotate(-12);
        p.translate(-50, -52);
    }
    const QPointF le(38, 52), re(62, 52);
    const qreal gr = 9.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 235, 255, 150));
    p.drawEllipse(le, gr, gr);
    p.drawEllipse(re, gr, gr);
    if (!hurt) {
        // Kind, smiling eyes.
        p.setPen(pen(ink, 2.4));
        p.drawArc(QRectF(le.x() - 4.5, le.y() - 1, 9, 6), 20 * 16, 140 * 16);
        p.drawArc(QRectF(re.x() - 4.5, re.y() - 1, 9, 6), 20 * 16, 140 * 16);
    } else {
        // Dazed spirals.
        for (QPointF e : {le, re}) {
            QPainterPath s;
            for (int k = 0; k <= 40; ++k) {
                const qreal a = k * 0.5;
                const qreal r = 0.3 + k * 0.16;
                const QPointF pt = e + QPointF(std::cos(a) * r, std::sin(a) * r);
                if (k == 0)
                    s.moveTo(pt);
                else
                    s.lineTo(pt);
            }
            p.setPen(pen(ink, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(s);
        }
    }
    p.setPen(pen(QColor(40, 30, 20), 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(le, gr, gr);
    p.drawEllipse(re, gr, gr);
    p.drawArc(QRectF(47, 48, 6, 6), 20 * 16, 140 * 16);  // bridge
    p.drawLine(le + QPointF(-gr, -1), QPointF(23, 50));
    p.drawLine(re + QPointF(gr, -1), QPointF(77, 50));
    // Glare on the lenses.
    p.setPen(pen(QColor(255, 255, 255, 210), 1.6));
    p.drawArc(QRectF(le.x() - 6, le.y() - 6, 12, 12), 100 * 16, 60 * 16);
    p.drawArc(QRectF(re.x() - 6, re.y() - 6, 12, 12), 100 * 16, 60 * 16);
    if (hurt) {
        // A crack across one lens.
        p.setPen(pen(QColor(40, 40, 50), 1.1));
        QPainterPath crack;
        crack.moveTo(re + QPointF(-6, -6));
        crack.lineTo(re + QPointF(-1, -1));
        crack.lineTo(re + QPointF(-3, 2));
        crack.lineTo(re + QPointF(4, 7));
        p.drawPath(crack);
    }
    p.restore();
}

// Round red nose.
void paintPoloNose(QPainter& p) {
    QRadialGradient ng(QPointF(48, 60), 7);
    ng.setColorAt(0.0, QColor(255, 170, 150));
    ng.setColorAt(1.0, QColor(214, 100, 80));
    p.setPen(pen(QColor(150, 60, 40), 1.3));
    p.setBrush(ng);
    p.drawEllipse(QPointF(50, 62), 5.5, 4.8);
}

// Mouth under the moustache.
void paintPoloMouth(QPainter& p, const QColor& ink, bool hurt) {
    if (!hurt) {
        p.setPen(pen(ink, 1.6));
        p.setBrush(QColor(170, 60, 60));
        QPainterPath m;
        m.moveTo(44, 75);
        m.cubicTo(46, 80, 54, 80, 56, 75);
        m.closeSubpath();
        p.drawPath(m);
    } else {
        p.setPen(pen(ink, 1.6));
        p.setBrush(QColor(110, 20, 30));
        p.drawEllipse(QPointF(50, 78), 4.5, 5);
    }
}

// The moustache, curled up in good spirits or drooping when hurt.
void paintPoloMoustache(QPainter& p, bool hurt) {
    QPainterPath mo;
    const qreal tipY = hurt ? 78 : 66;
    mo.moveTo(50, 67);
    mo.cubicTo(44, 64, 36, 65, 33, 70);
    mo.cubicTo(30, 73, 27, tipY + 2, 25, tipY);
    mo.cubicTo(30, tipY + 6, 40, 76, 50, 72);
    mo.cubicTo(60, 76, 70, tipY + 6, 75, tipY);
    mo.cubicTo(73, tipY + 2, 70, 73, 67, 70);
    mo.cubicTo(64, 65, 56, 64, 50, 67);
    QLinearGradient mg(0, 64, 0, 76);
    mg.setColorAt(0.0, QColor(250, 250, 252));
    mg.setColorAt(1.0, QColor(176, 176, 186));
    p.setPen(pen(QColor(110, 110, 120), 1.3));
    p.setBrush(mg);
    p.drawPath(mo);
}

void paintPolo(QPainter& p, bool hurt) {
    const QColor skin(246, 206, 168);
    const QColor grey(226, 226, 232);
    const QColor ink(30, 24, 20);

    paintShadowUnder(p, QPointF(50, 92), 24, 4.5);
    paintPoloBowTie(p);
    paintPoloHead(p, skin);
    paintPoloTufts(p, grey);
    paintPoloBrows(p, skin, hurt);
    paintPoloGlasses(p, ink, hurt);
    paintPoloNose(p);
    paintPoloMouth(p, ink, hurt);
    paintPoloMoustache(p, hurt);
    if (hurt) {
        paintBump(p, QPointF(58, 13.5), 8);
        paintPainMarks(p, QPointF(58, 6), 8);
        paintTear(p, QPointF(24, 64), 6.5);
    }
}

// ---------------------------------------------------------------------------------------------
// The title logo: hand-drawn block letters, so the logo looks the same whatever fonts exist.

// The centre lines of the name's letters (and of 0, an O), in the glyph's box; none for anything else.
QPainterPath letterLines(QChar ch, qreal w, qreal h, qreal s) {
    const qreal a = s / 2;
    QPainterPath c;
    switch (ch.unicode()) {
        case 'T':
            c.moveTo(-s, a);
            c.lineTo(w + s, a);
            c.moveTo(w / 2, a);
            c.lineTo(w / 2, h + s);
            break;
        case 'E':
            c.moveTo(w + s, a);
            c.lineTo(a, a);
            c.lineTo(a, h - a);
            c.lineTo(w + s, h - a);
            c.moveTo(a, h / 2);
            c.lineTo(w * 0.86, h / 2);
            break;
        case 'S': {
            const QRectF up(a, a, w - s, h / 2 - a + s / 4);
            const QRectF lo(a, h / 2 - s / 4, w - s, h / 2 - a + s / 4);
            c.arcMoveTo(up, 10);
            c.arcTo(up, 10, 260);
            c.arcTo(lo, 90, -260);
            break;
        }
        case 'A': {
            const qreal r = w / 2 - a;
            c.moveTo(a, h + s);
            c.lineTo(a, a + r);
            c.arcTo(QRectF(a, a, 2 * r, 2 * r), 180, -180);
            c.lineTo(w - a, h + s);
            c.moveTo(a, h * 0.62);
            c.lineTo(w - a, h * 0.62);
            break;
        }
        case 'R': {
            const qreal bowl = h * 0.54;
            const qreal r = (bowl - s) / 2;
            c.moveTo(a, h + s);
            c.lineTo(a, a);
            c.lineTo(w - a - r, a);
            c.arcTo(QRectF(w - a - 2 * r, a, 2 * r, 2 * r), 90, -180);
            c.lineTo(a, a + 2 * r);
            c.moveTo(w * 0.42, a + 2 * r);
            c.lineTo(w - a + s * 0.2, h + s);
            break;
        }
        case 'O':
        case '0': {
            const qreal r = w / 2 - a;
            c.addRoundedRect(QRectF(a, a, w - s, h - s), r, r);
            break;
        }
        case 'N':
            c.moveTo(a, h + s);
            c.lineTo(a, a);
            c.lineTo(w - a, h - a);
            c.lineTo(w - a, -s);
            break;
        default: break;
    }
    return c;
}

// The centre lines of the digits 1 to 9 and of the point.
QPainterPath digitLines(QChar ch, qreal w, qreal h, qreal s) {
    const qreal a = s / 2;
    QPainterPath c;
    switch (ch.unicode()) {
        case '1':
            c.moveTo(w * 0.62, h + s);
            c.lineTo(w * 0.62, a);
            c.lineTo(w * 0.12, h * 0.26);
            break;
        // The other digits, so that any version number can be drawn.
        case '2':
            c.moveTo(-s, a);
            c.lineTo(w - a, a);
            c.lineTo(w - a, h / 2);
            c.lineTo(a, h / 2);
            c.lineTo(a, h - a);
            c.lineTo(w + s, h - a);
            break;
        case '3':
            c.moveTo(-s, a);
            c.lineTo(w - a, a);
            c.lineTo(w - a, h - a);
            c.lineTo(-s, h - a);
            c.moveTo(w * 0.3, h / 2);
            c.lineTo(w - a, h / 2);
            break;
        case '4':
            c.moveTo(a, -s);
            c.lineTo(a, h * 0.62);
            c.lineTo(w + s, h * 0.62);
            c.moveTo(w * 0.7, -s);
            c.lineTo(w * 0.7, h + s);
            break;
        case '5':
            c.moveTo(w + s, a);
            c.lineTo(a, a);
            c.lineTo(a, h / 2);
            c.lineTo(w - a, h / 2);
            c.lineTo(w - a, h - a);
            c.lineTo(-s, h - a);
            break;
        case '6':
            c.moveTo(w + s, a);
            c.lineTo(a, a);
            c.lineTo(a, h - a);
            c.lineTo(w - a, h - a);
            c.lineTo(w - a, h / 2);
            c.lineTo(a, h / 2);
            break;
        case '7':
            c.moveTo(-s, a);
            c.lineTo(w - a, a);
            c.lineTo(w * 0.4, h + s);
            break;
        case '8':
            c.addRect(QRectF(a, a, w - s, h - s));
            c.moveTo(a, h / 2);
            c.lineTo(w - a, h / 2);
            break;
        case '9':
            c.moveTo(w - a, h / 2);
            c.lineTo(a, h / 2);
            c.lineTo(a, a);
            c.lineTo(w - a, a);
            c.lineTo(w - a, h - a);
            c.lineTo(-s, h - a);
            break;
        case '.': c.addRect(QRectF(w / 2 - a, h - s, s, s)); break;
        default: break;
    }
    return c;
}

// One glyph as centre lines in a box of width w and height h, stroked with width s and then
// clipped to the box so every stroke ends on the base and cap lines.
QPainterPath glyph(QChar ch, qreal w, qreal h, qreal s) {
    QPainterPath c = letterLines(ch, w, h, s);
    if (c.isEmpty()) c = digitLines(ch, w, h, s);
    QPainterPathStroker st;
    st.setWidth(s);
    st.setCapStyle(Qt::FlatCap);
    st.setJoinStyle(Qt::MiterJoin);
    st.setMiterLimit(3);
    QPainterPath box;
    box.addRect(QRectF(0, 0, w, h));
    QPainterPath out = st.createStroke(c);
    if (ch == '.') out = out.united(c);
    return out.simplified().intersected(box);
}

// Lays `text` out with the given glyph box and gap; returns the outline starting at x = 0.
QPainterPath word(const QString& text, qreal w, qreal h, qreal s, qreal gap, qreal narrow = 1.0) {
    QPainterPath out;
    qreal x = 0;
    for (QChar ch : text) {
        const qreal gw = (ch == '.') ? s * 1.4 : (ch == '1' ? w * 0.7 : w * narrow);
        QPainterPath g = glyph(ch, gw, h, s);
        g.translate(x, 0);
        out.addPath(g);
        x += gw + gap;
    }
    return out;
}

void paintStarBurst(QPainter& p, QPointF c, qreal rx, qreal ry, int points) {
    QPainterPath star;
    for (int k = 0; k < points * 2; ++k) {
        const qreal a = (k * 180.0 / points - 90) * kDegree;
        // Long rays alternate with shorter ones; the valleys between stay near the centre.
        qreal r = 1.0;
        if (k % 2)
            r = 0.42;
        else if ((k / 2) % 2)
            r = 0.78;
        const QPointF pt = c + QPointF(std::cos(a) * rx * r, std::sin(a) * ry * r);
        if (k == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();

    QTransform squash;
    squash.translate(c.x(), c.y());
    squash.scale(1.0, ry / rx);
    squash.translate(-c.x(), -c.y());

    // A dim glow first, fading out before its edge, then the burst itself.
    QRadialGradient glow(c, rx);
    glow.setColorAt(0.0, QColor(255, 60, 20, 110));
    glow.setColorAt(0.6, QColor(200, 20, 10, 40));
    glow.setColorAt(1.0, QColor(160, 0, 0, 0));
    QBrush glowBrush(glow);
    glowBrush.setTransform(squash);
    p.setPen(Qt::NoPen);
    p.setBrush(glowBrush);
    p.drawEllipse(c, rx, ry);

    QRadialGradient g(c, rx);
    g.setColorAt(0.0, QColor(255, 214, 90));
    g.setColorAt(0.18, QColor(255, 110, 30));
    g.setColorAt(0.5, QColor(226, 22, 18));
    g.setColorAt(1.0, QColor(110, 0, 8));
    g.setFocalPoint(c);
    QBrush brush(g);
    brush.setTransform(squash);
    p.setBrush(brush);
    p.setPen(pen(QColor(255, 120, 60, 160), 0.8, Qt::RoundCap, Qt::MiterJoin));
    p.drawPath(star);
}

void paintLogoText(QPainter& p, const QPainterPath& text, const QColor& top, const QColor& mid,
                   const QColor& bottom, const QColor& outline, qreal outlineWidth, QPointF depth) {
    const QRectF br = text.boundingRect();
    // Extrusion: stacked dark copies give the letters depth.
    p.setPen(Qt::NoPen);
    const int steps = 6;
    for (int k = steps; k >= 1; --k) {
        p.setBrush(QColor(20, 0, 0, 255));
        p.drawPath(text.translated(depth * (static_cast<qreal>(k) / steps)));
    }
    // Outline (drawn under the fill so the fill keeps its full width).
    p.setPen(pen(outline, outlineWidth, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(outline);
    p.drawPath(text);
    QLinearGradient fill(0, br.top(), 0, br.bottom());
    fill.setColorAt(0.0, top);
    fill.setColorAt(0.5, mid);
    fill.setColorAt(0.51, mid.darker(112));
    fill.setColorAt(1.0, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(text);
    // Gloss over the upper half.
    QPainterPath gloss;
    gloss.addRect(QRectF(br.left() - 1, br.top() - 1, br.width() + 2, br.height() * 0.42 + 1));
    QLinearGradient gg(0, br.top(), 0, br.top() + br.height() * 0.42);
    gg.setColorAt(0.0, QColor(255, 255, 255, 150));
    gg.setColorAt(1.0, QColor(255, 255, 255, 30));
    p.setBrush(gg);
    p.drawPath(text.intersected(gloss));
}

}  // namespace

void paintPicture(QPainter& p, const QRectF& rect, int id) {
    if (id < 0 || id > 24 || id == 17 || id == 18) return;
    if (rect.width() <= 0 || rect.height() <= 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(rect, Qt::IntersectClip);
    p.translate(rect.topLeft());
    p.scale(rect.width() / kUnit, rect.height() / kUnit);
    if (id <= 15) {
        paintArrowTile(p, id);
    } else {
        paintStone(p);
        switch (id) {
            case 19: paintRuk(p, false); break;
            case 20:
                paintImpactFlash(p);
                paintRuk(p, true);
                break;
            case 21: paintPim(p, false); break;
            case 22:
                paintImpactFlash(p);
                paintPim(p, true);
                break;
            case 23: paintPolo(p, false); break;
            case 24:
                paintImpactFlash(p);
                paintPolo(p, true);
                break;
            default: break;  // 16: the plain stone
        }
    }
    p.restore();
}

QPixmap picturePixmap(int id, QSize logicalSize, qreal dpr) {
    if (!(dpr > 0) || !std::isfinite(dpr)) dpr = 1.0;
    const QSize device(qMax(0, qRound(logicalSize.width() * dpr)),
                       qMax(0, qRound(logicalSize.height() * dpr)));
    QPixmap pm(device);
    if (pm.isNull()) return pm;
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Paint over the whole device area: at fractional ratios it is not exactly logicalSize.
    paintPicture(p, QRectF(0, 0, device.width() / dpr, device.height() / dpr), id);
    return pm;
}

void paintTitle(QPainter& p, const QRectF& rect) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(rect, Qt::IntersectClip);
    p.fillRect(rect, Qt::black);
    // The artwork is laid out on a 238 x 105 grid and stretched to the window.
    p.translate(rect.topLeft());
    p.scale(rect.width() / 238.0, rect.height() / 105.0);

    paintStarBurst(p, QPointF(119, 46), 118, 50, 14);

    const qreal h = 34, w = 21, s = 7.2, gap = 4.4;
    QPainterPath name = word(QStringLiteral("TESSARON"), w, h, s, gap);
    name.translate(119 - name.boundingRect().width() / 2, 27);
    paintLogoText(p, name, QColor(255, 255, 214), QColor(255, 214, 40), QColor(255, 120, 0),
                  QColor(16, 26, 110), 4.0, QPointF(2.2, 2.8));

    QPainterPath ver = word(QStringLiteral(TESSARON_VERSION), 8.5, 13, 3.0, 2.0);
    ver.translate(119 - ver.boundingRect().width() / 2, 84);
    paintLogoText(p, ver, QColor(255, 255, 255), QColor(214, 222, 236), QColor(140, 156, 186),
                  QColor(10, 14, 40), 2.0, QPointF(0.9, 1.1));
    p.restore();
}

}  // namespace tessaron::art
