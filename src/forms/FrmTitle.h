#pragma once
// The title picture: shown without a frame while the game starts, and as the version window
// with its close button.
#include <QDialog>

class QPushButton;

namespace tessaron {

class FrmTitle : public QDialog {
    Q_OBJECT
public:
    static constexpr double kStartHeight = 2000;    // twips: the artwork only
    static constexpr double kVersionHeight = 3060;  // twips: tall enough for the close button

    // Without a parent it is the start-up picture (kept out of the task bar); with one, the
    // version window over it.
    explicit FrmTitle(double titleHeight, QWidget* parent = nullptr);

    QPushButton* cmdOK = nullptr;  // "閉じる"

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessaron
