// SPDX-License-Identifier: MIT
// The floor for bench/startup.py: a bare Qt main window with a menu bar and a central widget of
// the game's size, which says "painted" after its first frame the way the game does and then
// closes. Nothing of the game is in it.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class Board final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (painted_) return;
        painted_ = true;
        // After this frame has gone out, as the game's own mark.
        QTimer::singleShot(0, this, [this] {
            std::fputs("tessaron: painted\n", stderr);
            std::fflush(stderr);
            if (qEnvironmentVariable("TESSARON_STARTUP_MARK") == QLatin1String("quit"))
                QTimer::singleShot(500, window(), &QWidget::close);
        });
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"ｹﾞｰﾑ", "操作", "表示", "ｵﾌﾟｼｮﾝ", "ﾍﾙﾌﾟ"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
    auto* board = new Board;
    board->setFixedSize(480, 520);
    window.setCentralWidget(board);
    window.show();
    return app.exec();
}
