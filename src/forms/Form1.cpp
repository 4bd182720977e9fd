// SPDX-License-Identifier: MIT
#include "forms/Form1.h"

#include "forms/Design.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <optional>

#include "files/DailyResults.h"
#include "forms/BoardWidget.h"
#include "forms/CursorKeys.h"
#include "forms/FrmEdit.h"
#include "forms/Texts.h"
#include "forms/TitleRoom.h"
#include "game/CellPress.h"
#include "play/BoardCursor.h"
#include "play/FaceSets.h"
#include "play/Playback.h"
#include "shell/KeyBuffer.h"

namespace tessaron {

namespace {

constexpr int kDesignInterval = 220;
// A drag of the window frame sends a stream of sizes; the layout follows once it pauses, so the
// window never fights the window manager in the middle of a drag.
constexpr int kResizeSettleMs = 80;

QString qs(const std::string& s) { return QString::fromStdString(s); }

QRect pixelRect(double left, double top, double width, double height) {
    const int x0 = static_cast<int>(std::lround(twipsToPixels(left)));
    const int y0 = static_cast<int>(std::lround(twipsToPixels(top)));
    const int x1 = static_cast<int>(std::lround(twipsToPixels(left + width)));
    const int y1 = static_cast<int>(std::lround(twipsToPixels(top + height)));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

constexpr const char* kContext = "Form1";

}  // namespace

Form1::Form1(Game& game, SoundChannels& sound, QWidget* parent)
    : QMainWindow(parent), game_(game), sound_(sound) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Tessaron"));
    keepMessageTitlesWhole();

    // Black with white text below the menu bar only; the menus keep the desktop's colours.
    board_ = new BoardWidget(game_, this);
    QPalette pal = board_->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    board_->setPalette(pal);
    setCentralWidget(board_);
    board_->onPress = [this](int cell, int button, bool dragged) {
        if (dragged)
            CellDrag(game_, cell, button);
        else
            CellPress(game_, cell, button);
    };
    buildLabels();

    appPath_ = QCoreApplication::applicationDirPath();
    game_.view = this;
    game_.closeEditor = [this] {
        if (editor_) editor_->close();
    };

    // The timer runs only while a chain plays: an idle game never wakes up. A tick while
    // nothing plays would do nothing, so the chains see the same ticks as with a timer that
    // never stops, the first one a whole interval after the press.
    TimTimer.setInterval(kDesignInterval);
    connect(&TimTimer, &QTimer::timeout, this, &Form1::tick);
    resizeDelay_.setSingleShot(true);
    resizeDelay_.setInterval(kResizeSettleMs);
    connect(&resizeDelay_, &QTimer::timeout, this, &Form1::applyPendingResize);

    // The menu bar from the keyboard, as on the desktops that open it with F10.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, &Form1::openMenuBar);

    applyGeometry(ScaleGeometry(layout_.base(), 1.0f, game_.AppSetting.FontSize));
    textsChanged();
    for (int i = 0; i < kCellCount; ++i) cellShown(i);
}

Form1::~Form1() {
    if (game_.view == this) game_.view = nullptr;
    game_.closeEditor = [] {};
}

QMenu* Form1::menu(MenuId id) const {
    const auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : it->second;
}

QAction* Form1::action(MenuId id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* Form1::addMenu(MenuId id, MenuId parent, const char* caption, QAction* before) {
    QMenu* m = nullptr;
    if (QMenu* in = menu(parent)) {
        m = new QMenu(in);
        in->insertMenu(before, m);
    } else {
        m = menuBar()->addMenu(QString());
    }
    texts::setText(m, kContext, caption);
    menus_[id] = m;
    actions_[id] = m->menuAction();
    return m;
}

QAction* Form1::addAction(MenuId id, MenuId parent, const char* caption, const QKeySequence& shortcut,
                          bool checkable, QAction* before) {
    auto* a = new QAction(menu(parent));
    menu(parent)->insertAction(before, a);
    texts::setText(a, kContext, caption);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    a->setCheckable(checkable);
    actions_[id] = a;
    return a;
}

void Form1::buildLabels() {
    for (int l = 0; l < kLabelCount; ++l) {
        auto* label = new QLabel(QString::fromUtf8(kLabelDesign[l].caption), board_);
        label->setObjectName(QString::fromUtf8(kLabelDesign[l].name));
        label->setAlignment((kLabelDesign[l].alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(pal);
        label->setAutoFillBackground(false);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        labels_[l] = label;
    }
    // The value labels show bare numbers and words; a reader says what they are.
    texts::setAccessibleDescription(labels_[HighScore], kContext, QT_TRANSLATE_NOOP("Form1", "最高得点"));
    texts::setAccessibleDescription(labels_[Score], kContext, QT_TRANSLATE_NOOP("Form1", "得点"));
    texts::setAccessibleDescription(labels_[Mode], kContext, QT_TRANSLATE_NOOP("Form1", "モード"));
    texts::setAccessibleName(board_, kContext, QT_TRANSLATE_NOOP("Form1", "盤面"));
    texts::setAccessibleDescription(board_, kContext,
                                    QT_TRANSLATE_NOOP("Form1", "矢印キーで移動、スペースで押す"));
}

void Form1::setupChannels() { ChannelSetup(sound_, appPath_.toStdString()); }

void Form1::applyAppSetting() {
    FaceSetAtStart(game_, sound_, appPath_.toStdString());
    SoundMenusAtStart(game_);
    SpeedAtStart(game_);
    applyInterval();
    Resize(game_.AppSetting.ResizeRatio);
}

void Form1::applyInterval() {
    // A hand-edited interval of 0 or less would spin the timer; the shortest tick is 1 ms.
    TimTimer.setInterval(std::max<int>(1, game_.AppSetting.Interval));
}

void Form1::Resize(float SngResize) {
    layout_.Resize(game_, SngResize, [this](const ScaledGeometry& s) { applyGeometry(s); });
}

int Form1::menuBarHeight() const {
    if (board_->isVisible() && height() > board_->height()) return height() - board_->height();
    return menuBar()->sizeHint().height();
}

void Form1::applyGeometry(const ScaledGeometry& s) {
    std::array<QRectF, kCellCount> rects;
    for (int i = 0; i < kCellCount; ++i) {
        const auto& c = s.cells[i];
        rects[i] = QRectF(twipsToPixels(c.left), twipsToPixels(c.top), twipsToPixels(c.width),
                          twipsToPixels(c.height));
    }
    board_->setCellRects(rects);

    // Points are meant at 96 dots per inch, the scale the twips are laid out in.
    const double dpiFix = 96.0 / std::max(1, logicalDpiY());
    const double points = std::max(1.0, static_cast<double>(s.fontSize) * dpiFix);
    QFont font;
    font.setFamilies(design::gothicFamilies());
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(points);
    for (int l = 0; l < kLabelCount; ++l) {
        const auto& r = s.labels[l];
        labels_[l]->setFont(font);
        labels_[l]->setGeometry(pixelRect(r.left, r.top, r.width, r.height));
    }

    const PixelSize client = clientPixels(s);
    resize(client.width, client.height + menuBarHeight());
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!layout_.takesResizeEvents()) return;
    resizeDelay_.start();
}

void Form1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        texts::retext(this);
        textsChanged();
    }
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // The window has no maximise button, but many window managers maximise all the same (a
    // double click on the title bar): the averaged ratio would then take the window beyond
    // the screen. The state is undone once the desktop's sizes have settled.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        undoMaximise_ = true;
        resizeDelay_.start();
    }
}

void Form1::applyPendingResize() {
    if (undoMaximise_) {
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            resizeDelay_.start();  // the restored size comes back first; then the fit
            return;
        }
        undoMaximise_ = false;
        Resize(fittingRatio(maxRatio(layout_.base())));
        keepOnScreen();
        return;
    }
    const PixelSize client{board_->width(), board_->height()};
    const auto r = layout_.ResizeEvent(client, isMinimized());
    if (r) Resize(fittingRatio(*r));
}

QSize Form1::frameExtra() const {
    const QSize extra = frameGeometry().size() - geometry().size();
    // Before the desktop has framed the window: room for a title bar and thin borders.
    if (!isVisible() || extra.isEmpty()) return QSize(8, 32);
    return extra;
}

QRect Form1::availableArea() const {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

float Form1::fittingRatio(float r) const {
    const QRect avail = availableArea();
    if (avail.isEmpty()) return r;
    const QSize extra = frameExtra();
    const int bar = menuBarHeight();
    return fitRatio(layout_.base(), r,
                    {avail.width() - extra.width(), avail.height() - extra.height() - bar});
}

void Form1::keepOnScreen() {
    const QRect avail = availableArea();
    if (avail.isEmpty()) return;
    const PixelSize client = clientPixels(layout_.current());
    const QSize frame = QSize(client.width, client.height + menuBarHeight()) + frameExtra();
    const QPoint at = frameGeometry().topLeft();
    const int x = std::max(avail.left(), std::min(at.x(), avail.left() + avail.width() - frame.width()));
    const int y = std::max(avail.top(), std::min(at.y(), avail.top() + avail.height() - frame.height()));
    if (QPoint(x, y) != at) move(x, y);
}

QRect Form1::cellRect(int cell) const { return board_->cellRect(cell).toAlignedRect(); }

void Form1::pressCell(int cell, Qt::MouseButton button) {
    if (cell < 0 || cell >= kCellCount) return;
    CellPress(game_, cell, gameButton(button));
}

void Form1::tick() {
    TimerTick(game_, sound_);
    if (game_.PlayState == PlayPhase::Ready) TimTimer.stop();
}

// (Re)started, so the first step shows one interval after the press even when a playback cut
// short by a new board had left the timer running.
void Form1::chainStarted() { TimTimer.start(); }

FrmEdit* Form1::editor() const { return editor_.data(); }

void Form1::openEditor() {
    if (editor_) {
        editor_->show();
        editor_->raise();
        editor_->activateWindow();
        return;
    }
    editor_ = new FrmEdit(game_, this);
    editor_->show();
}

void Form1::cellShown(int cell) {
    board_->cellChanged(cell);
    emit cellPictureChanged(cell);
}

void Form1::textsChanged() {
    labels_[HighScore]->setText(qs(game_.HighScoreText));
    labels_[Score]->setText(qs(game_.ScoreText));
    // Translated for the eye only: the logic keeps comparing its own words.
    labels_[Mode]->setText(texts::tx(kContext, modeWord(game_.Mode)));
    setWindowTitle(game_.Caption == kUntitledCaption ? texts::tx(kContext, kUntitledCaption)
                                                     : qs(shownCaption(game_.Caption, english())));

    // The first time the switch shows On, the channels get their device and their waves.
    if (game_.menus.SoundOn) sound_.soundOn();
    emit textsShown();
}

void Form1::setEnglish(bool on) {
    language_.setEnglish(on);
    // The translator's change reaches the windows through the event queue; this window re-texts
    // at once, so what it shows never lags the choice.
    QEvent change(QEvent::LanguageChange);
    changeEvent(&change);
}

void Form1::openMenuBar() {
    const QList<QAction*> top = menuBar()->actions();
    if (top.isEmpty()) return;
    activateWindow();
    menuBar()->setActiveAction(top.front());
}

// The board's own keys. They come on top of the key handler, which sees every keystroke as it
// always has: the cursor keys carry no character, and Space and Delete still reach it with theirs.
bool Form1::boardKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    if (mods != Qt::NoModifier && !ctrl) return false;
    const std::optional<CursorKey> move = cursorKeyOf(event->key(), ctrl);
    if (move) {
        if (ctrl && event->key() != Qt::Key_Home && event->key() != Qt::Key_End) return false;
        board_->showCursorAt(MoveBoardCursor(board_->cursorCell(), *move));
        return true;
    }
    if (ctrl) return false;
    // A space in a "$CMD:" being typed is the name's: it goes to the key handler alone.
    const bool space = event->key() == Qt::Key_Space && !TypingCommand(game_);
    const bool erase = event->key() == Qt::Key_Delete;
    if (!space && !erase) return false;
    // Nothing is pressed that the player cannot see: the first key only shows where the cursor is.
    if (!board_->cursorShown()) {
        board_->showCursorAt(board_->cursorCell());
        return true;
    }
    // A held key repeats its character, never its press.
    if (event->isAutoRepeat()) return true;
    if (space) board_->pressFromKeyboard(board_->cursorCell(), 1);
    if (erase && game_.Mode == GameMode::Edit) board_->pressFromKeyboard(board_->cursorCell(), 2);
    return true;
}

void Form1::keyPressEvent(QKeyEvent* event) {
    const bool usedByBoard = boardKey(event);
    if (!onKeyText) {
        if (!usedByBoard) QMainWindow::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        onKeyText(QStringLiteral("\r"));
    } else if (!event->text().isEmpty()) {
        onKeyText(event->text());
    } else if (!usedByBoard) {
        QMainWindow::keyPressEvent(event);
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    ChannelsClose(sound_);
    if (onClose) onClose();
    event->accept();
}

}  // namespace tessaron
