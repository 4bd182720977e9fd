#pragma once
// The main window: the board, the score and mode labels, the menu bar and the animation timer.
// It forwards every event to the game logic and shows what Game says.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

#include "engine/Game.h"
#include "play/Layout.h"
#include "play/Sound.h"

class QAction;
class QLabel;
class QMenu;

namespace tessaron {

class BoardWidget;
class FrmEdit;

class Form1 : public QMainWindow, public GameView {
    Q_OBJECT
public:
    Form1(Game& game, SoundChannels& sound, QWidget* parent = nullptr);
    ~Form1() override;

    // --- the menu bar, in display order ---
    QMenu* MnuGame = nullptr;
    QAction* MnuStart = nullptr;
    QAction* MnuOpen = nullptr;
    QAction* MnuSave = nullptr;
    QAction* MnuOverSave = nullptr;
    QAction* MnuClose = nullptr;
    QAction* MnuEnd = nullptr;
    QMenu* MnuFunc = nullptr;
    QAction* MnuUndoPrevious = nullptr;
    QAction* MnuUndo = nullptr;
    QMenu* MnuShow = nullptr;
    QAction* MnuEdit = nullptr;
    QAction* MnuBest = nullptr;
    QMenu* MnuOption = nullptr;
    QMenu* MnuSound = nullptr;
    QAction* MnuSoundOn = nullptr;
    QAction* MnuSoundOff = nullptr;
    QMenu* MnuFace = nullptr;
    QAction* MnuFacePIM = nullptr;
    QAction* MnuFaceRUK = nullptr;
    QAction* MnuFacePoro = nullptr;
    QMenu* MnuSpeed = nullptr;
    QAction* MnuSpeedQuick = nullptr;
    QAction* MnuSpeedNormal = nullptr;
    QAction* MnuSpeedSlow = nullptr;
    QMenu* MnuDialog = nullptr;
    QAction* MnuDialogCommon = nullptr;
    QAction* MnuDialogCustom = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpIndex = nullptr;
    QAction* mnuAbout = nullptr;

    Game& game() { return game_; }
    SoundChannels& sound() { return sound_; }
    QTimer* timer() { return &TimTimer; }

    // The data folder that holds SOUND/ (and the help); the program's folder by default.
    void setAppPath(const QString& path) { appPath_ = path; }
    const QString& appPath() const { return appPath_; }

    // Start-up: the movement and collision channels, then what AppSetting holds (face set and
    // voice, sound and speed marks, timer interval, scale). Window place is the settings' own.
    void setupChannels();
    void applyAppSetting();

    // Scales board and labels from the base geometry and sizes the window to match.
    void Resize(float SngResize);
    // The largest ratio up to r whose window fits the available area of its screen.
    float fittingRatio(float r) const;
    // Moves the window, at the size the current ratio gives, wholly onto its screen.
    void keepOnScreen();
    const Layout& layout() const { return layout_; }

    // --- what tests and the other windows use ---
    QLabel* highScoreLabel() const { return labels_[HighScore]; }
    QLabel* scoreLabel() const { return labels_[Score]; }
    QLabel* modeLabel() const { return labels_[Mode]; }
    QLabel* label(int index) const { return labels_[index]; }
    BoardWidget* board() const { return board_; }
    QRect cellRect(int cell) const;  // in the board widget's coordinates
    void pressCell(int cell, Qt::MouseButton button = Qt::LeftButton);
    void tick();  // one tick of TimTimer
    FrmEdit* editor() const;
    void openEditor();

    // Typed text goes here (Enter as "\r"); the start-up hand-off fills it.
    std::function<void(const QString&)> onKeyText;
    // Runs when the window closes, after the wave channels have let go of their files.
    std::function<void()> onClose;

    // GameView
    void cellShown(int cell) override;
    void textsChanged() override;
    void chainStarted() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildLabels();
    void connectOwnMenus();
    void applyGeometry(const ScaledGeometry& s);
    void applyPendingResize();
    void applyInterval();
    int menuBarHeight() const;
    QSize frameExtra() const;
    QRect availableArea() const;

    Game& game_;
    SoundChannels& sound_;
    QString appPath_;
    QTimer TimTimer;
    QTimer resizeDelay_;
    Layout layout_;
    BoardWidget* board_ = nullptr;
    std::array<QLabel*, kLabelCount> labels_{};
    QPointer<FrmEdit> editor_;
    // Maximised or full screen by the desktop: undone, then the largest ratio that fits.
    bool undoMaximise_ = false;
};

}  // namespace tessaron
