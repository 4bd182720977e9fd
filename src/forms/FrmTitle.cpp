#include "forms/FrmTitle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "forms/TileArt.h"
#include "forms/Texts.h"
#include "play/Layout.h"

namespace tessaron {

namespace {

constexpr double kWidth = 3630;        // twips
constexpr double kArtHeight = 1635;    // the artwork's part of the window
constexpr double kButtonLeft = 1320, kButtonTop = 2160, kButtonWidth = 975, kButtonHeight = 375;

int px(double twips) { return static_cast<int>(std::lround(twipsToPixels(twips))); }

}  // namespace

FrmTitle::FrmTitle(double titleHeight, QWidget* parent) : QDialog(parent) {
    setWindowFlags(parent ? Qt::Dialog | Qt::FramelessWindowHint
                          : Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Tessaron"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(px(kWidth), px(titleHeight));

    cmdOK = new QPushButton(this);
    texts::setText(cmdOK, "FrmTitle", QT_TRANSLATE_NOOP("FrmTitle", "閉じる"));
    texts::setAccessibleDescription(this, "FrmTitle", QT_TRANSLATE_NOOP("FrmTitle", "Tessaron バージョン 1.0"));
    cmdOK->setGeometry(px(kButtonLeft), px(kButtonTop), px(kButtonWidth), px(kButtonHeight));
    // Below the visible part the button could still take Enter or a Tab; there it is not at all.
    cmdOK->setVisible(kButtonTop + kButtonHeight <= titleHeight);
    cmdOK->setDefault(cmdOK->isVisibleTo(this));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

void FrmTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    art::paintTitle(p, QRectF(0, 0, width(), twipsToPixels(kArtHeight)));
}

}  // namespace tessaron
