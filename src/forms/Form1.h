// SPDX-License-Identifier: MIT
#pragma once
// The main window: the board, the score and mode labels, the menu bar and the animation timer.
// It forwards every event to the game logic and shows what Game says.
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <map>

#include "forms/Language.h"
#include "game/Game.h"
#include "play/Layout.h"
#include "play/SoundChannels.h"

class QAction;
class QLabel;
class QMenu;

namespace tessaron {

class BoardWidget;
class FrmEdit;

// Every menu and entry of the main window: listed beside the menu table, in app/MainMenu.h. The
// window keeps its menus and entries by id and needs none of the names.
enum class MenuId : int;

class Form1 : public QMainWindow, public GameView {
    Q_OBJECT
public:
    Form1(Game& game, SoundChannels& sound, QWidget* parent = nullptr);
    ~Form1() override;

    // --- the menu bar: built from the one menu table (app/MainMenu.cpp) ---
    // Nothing for an id not built (yet).
    QMenu* menu(MenuId id) const;
    QAction* action(MenuId id) const;
    // A menu on the bar (a parent that is no menu: the bar itself) or in another menu, and an
    // entry in a menu; the caption is the designed text, marked for the translators in the
    // context "Form1".
    QMenu* addMenu(MenuId id, MenuId parent, const char* caption, QAction* before = nullptr);
    // `before`, when given, is the entry it goes in front of (a menu on the bar goes last).
    QAction* addAction(MenuId id, MenuId parent, const char* caption, const QKeySequence& shortcut,
                       bool checkable, QAction* before = nullptr);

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
    // The timer's interval from AppSetting.Interval.
    void applyInterval();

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

    // The windows' language; the choice is kept in the settings by the shell.
    bool english() const { return language_.english(); }
    void setQtJapanese(QTranslator* qt) { language_.setQtJapanese(qt); }
    void setEnglish(bool on);

    // Typed text goes here (Enter as "\r"); the start-up hand-off fills it.
    std::function<void(const QString&)> onKeyText;
    // Runs when the window closes, after the wave channels have let go of their files.
    std::function<void()> onClose;

    // GameView
    void cellShown(int cell) override;
    void textsChanged() override;
    void chainStarted() override;

signals:
    // A cell shows another picture: a chain step, a command, the editor.
    void cellPictureChanged(int cell);
    // Labels, caption and menu states have been brought up to date.
    void textsShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLabels();
    bool boardKey(QKeyEvent* event);
    void openMenuBar();
    void applyGeometry(const ScaledGeometry& s);
    void applyPendingResize();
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
    std::map<MenuId, QMenu*> menus_;
    std::map<MenuId, QAction*> actions_;
    QPointer<FrmEdit> editor_;
    Language language_;
    // Maximised or full screen by the desktop: undone, then the largest ratio that fits.
    bool undoMaximise_ = false;
};

}  // namespace tessaron
