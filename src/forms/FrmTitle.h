// SPDX-License-Identifier: MIT
#pragma once
// The title picture: shown while the game starts, and as the version window with its close
// button. Both have the fixed dialog border of the window definition and no caption.
#include <QDialog>
#include <QImage>

class QPushButton;

namespace tessaron {

class FrmTitle : public QDialog {
    Q_OBJECT
public:
    static constexpr double kStartHeight = 2000;    // twips: the artwork only
    static constexpr double kVersionHeight = 3060;  // twips: tall enough for the close button
    // The border drawn around the client area, in pixels: light and dark bevels and a face line.
    static constexpr int kBorder = 3;

    // Without a parent it is the start-up picture (kept out of the task bar); with one, the
    // version window over it.
    explicit FrmTitle(double titleHeight, QWidget* parent = nullptr);

    // Shows the window and returns once it is on the screen: after the desktop has exposed it
    // (at most `maxWaitMs`) and it has been painted. The start-up runs without an event loop,
    // so a window merely shown would stay unpainted until the start-up is over.
    void showPainted(int maxWaitMs = 500);
    // The same in two steps, for work that can go on while the desktop maps the window: show(),
    // then this, which returns at once when the picture is already out.
    void waitPainted(int maxWaitMs = 500);
    bool painted() const { return painted_; }

    QPushButton* cmdOK = nullptr;  // "閉じる"

    // The artwork at a pixel density, as every title draws it.
    static QImage renderArtwork(qreal dpr);
    // The same picture at density 1, drawn when the program was built: a title at that density
    // shows it instead of drawing the artwork again on every start.
    static void usePrebuiltArtwork(QImage art);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage art_;  // the artwork at the screen's pixel density
    bool painted_ = false;
};

}  // namespace tessaron
