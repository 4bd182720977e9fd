#include "forms/Form1.h"

#include "forms/Design.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "editor/Palette.h"
#include "engine/Chain.h"
#include "engine/Commands.h"
#include "forms/CellWidget.h"
#include "forms/FileMenu.h"
#include "forms/FrmEdit.h"
#include "forms/RecordsWiring.h"
#include "play/FaceSets.h"
#include "play/Playback.h"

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

QAction* addItem(QMenu* menu, const char* caption, QKeySequence shortcut = {}, bool checkable = false) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    a->setCheckable(checkable);
    return a;
}

}  // namespace

Form1::Form1(Game& game, SoundChannels& sound, QWidget* parent)
    : QMainWindow(parent), game_(game), sound_(sound) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Tessaron"));

    // Black with white text below the menu bar only; the menus keep the desktop's colours.
    board_ = new BoardWidget(game_, this);
    QPalette pal = board_->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    board_->setPalette(pal);
    setCentralWidget(board_);
    board_->onPress = [this](int cell, int button, bool dragged) {
        // Dragging paints in the editor; in play only the press itself launches.
        if (dragged && game_.ModeWord != "Edit") return;
        CellPress(game_, cell, button);
    };
    buildLabels();
    buildMenus();

    appPath_ = QCoreApplication::applicationDirPath();
    game_.view = this;
    game_.closeEditor = [this] {
        if (editor_) editor_->close();
    };

    TimTimer.setInterval(kDesignInterval);
    connect(&TimTimer, &QTimer::timeout, this, &Form1::tick);
    TimTimer.start();
    resizeDelay_.setSingleShot(true);
    resizeDelay_.setInterval(kResizeSettleMs);
    connect(&resizeDelay_, &QTimer::timeout, this, &Form1::applyPendingResize);

    connectOwnMenus();

    // --- wiring of the other subsystems ---
    installRecords(game_, this, MnuBest);
    installFileMenu(game_, this, {MnuOpen, MnuSave, MnuOverSave, MnuDialogCommon, MnuDialogCustom});

    applyGeometry(ScaleGeometry(layout_.base(), 1.0f, game_.AppSetting.FontSize));
    textsChanged();
    for (int i = 0; i < kCellCount; ++i) cellShown(i);
}

Form1::~Form1() {
    if (game_.view == this) game_.view = nullptr;
    game_.closeEditor = [] {};
}

void Form1::buildMenus() {
    const auto ctrl = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };
    QMenuBar* bar = menuBar();

    MnuGame = bar->addMenu(QStringLiteral("ｹﾞｰﾑ"));
    MnuStart = addItem(MnuGame, "ﾗﾝﾀﾞﾑ", ctrl(Qt::Key_R));
    MnuOpen = addItem(MnuGame, "開く...", ctrl(Qt::Key_O));
    MnuSave = addItem(MnuGame, "保存...");
    MnuOverSave = addItem(MnuGame, "上書き保存", ctrl(Qt::Key_S));
    MnuClose = addItem(MnuGame, "閉じる");
    MnuEnd = addItem(MnuGame, "終了", ctrl(Qt::Key_Q));

    MnuFunc = bar->addMenu(QStringLiteral("操作"));
    MnuUndoPrevious = addItem(MnuFunc, "戻す", ctrl(Qt::Key_U));
    MnuUndo = addItem(MnuFunc, "始めから");

    MnuShow = bar->addMenu(QStringLiteral("表示"));
    MnuEdit = addItem(MnuShow, "編集ｳｲﾝﾄﾞｳ", ctrl(Qt::Key_E));
    MnuBest = addItem(MnuShow, "高得点者一覧");

    MnuOption = bar->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ"));
    MnuSound = MnuOption->addMenu(QStringLiteral("音声"));
    MnuSoundOn = addItem(MnuSound, "On", {}, true);
    MnuSoundOff = addItem(MnuSound, "Off", {}, true);
    MnuFace = MnuOption->addMenu(QStringLiteral("顔"));
    MnuFacePIM = addItem(MnuFace, "PIM", {}, true);
    MnuFaceRUK = addItem(MnuFace, "RUK", {}, true);
    MnuFacePoro = addItem(MnuFace, "ポロ先生", {}, true);
    MnuSpeed = MnuOption->addMenu(QStringLiteral("ｽﾋﾟｰﾄﾞ"));
    MnuSpeedQuick = addItem(MnuSpeed, "速い", {}, true);
    MnuSpeedNormal = addItem(MnuSpeed, "普通", {}, true);
    MnuSpeedSlow = addItem(MnuSpeed, "遅い", {}, true);
    MnuDialog = MnuOption->addMenu(QStringLiteral("ﾌｧｲﾙ操作ﾀﾞｲｱﾛｸﾞ"));
    MnuDialogCommon = addItem(MnuDialog, "ｺﾓﾝﾀﾞｲｱﾛｸﾞ", {}, true);
    MnuDialogCustom = addItem(MnuDialog, "ｶｽﾀﾑﾀﾞｲｱﾛｸﾞ", {}, true);

    mnuHelp = bar->addMenu(QStringLiteral("?"));
    mnuHelpIndex = addItem(mnuHelp, "ﾍﾙﾌﾟ");
    mnuAbout = addItem(mnuHelp, "ﾊﾞｰｼﾞｮﾝ情報...");

    // A check mark is the game's to set: whatever a click toggled, the menu shows Game::menus
    // whenever it opens.
    for (QMenu* m : {MnuGame, MnuFunc, MnuShow, MnuOption, MnuSound, MnuFace, MnuSpeed, MnuDialog})
        connect(m, &QMenu::aboutToShow, this, &Form1::textsChanged);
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
}

void Form1::connectOwnMenus() {
    connect(MnuStart, &QAction::triggered, this, [this] { RandomMake(game_); });
    connect(MnuClose, &QAction::triggered, this, [this] { Clear(game_); });
    connect(MnuUndoPrevious, &QAction::triggered, this, [this] { UndoMove(game_); });
    connect(MnuUndo, &QAction::triggered, this, [this] { Replace(game_); });
    connect(MnuEdit, &QAction::triggered, this, &Form1::openEditor);

    connect(MnuSoundOn, &QAction::triggered, this, [this] { SoundMenuClick(game_, true); });
    connect(MnuSoundOff, &QAction::triggered, this, [this] { SoundMenuClick(game_, false); });

    const std::array<std::pair<QAction*, int16_t>, 3> faces{
        {{MnuFaceRUK, 0}, {MnuFacePIM, 1}, {MnuFacePoro, 2}}};
    for (auto [action, face] : faces)
        connect(action, &QAction::triggered, this,
                [this, face] { FaceMenuClick(game_, sound_, appPath_.toStdString(), face); });

    const std::array<std::pair<QAction*, int16_t>, 3> speeds{
        {{MnuSpeedQuick, kSpeedQuick}, {MnuSpeedNormal, kSpeedNormal}, {MnuSpeedSlow, kSpeedSlow}}};
    for (auto [action, interval] : speeds)
        connect(action, &QAction::triggered, this, [this, interval] {
            SpeedMenuClick(game_, interval);
            applyInterval();
        });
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
    if (layout_.ResizeState() == "Wait" || layout_.ResizeState().empty()) return;
    resizeDelay_.start();
}

void Form1::applyPendingResize() {
    const PixelSize client{board_->width(), board_->height()};
    const auto r = layout_.ResizeEvent(client, isMinimized());
    if (r) Resize(*r);
}

QRect Form1::cellRect(int cell) const { return board_->cellRect(cell).toAlignedRect(); }

void Form1::pressCell(int cell, Qt::MouseButton button) {
    if (cell < 0 || cell >= kCellCount) return;
    CellPress(game_, cell, gameButton(button));
}

void Form1::tick() { TimerTick(game_, sound_); }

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

void Form1::cellShown(int cell) { board_->cellChanged(cell); }

void Form1::textsChanged() {
    labels_[HighScore]->setText(qs(game_.HighScoreText));
    labels_[Score]->setText(qs(game_.ScoreText));
    labels_[Mode]->setText(qs(game_.ModeWord));
    setWindowTitle(qs(game_.Caption));

    const MenuState& m = game_.menus;
    // The first time the switch shows On, the channels get their device and their waves.
    if (m.SoundOn) sound_.soundOn();
    MnuUndoPrevious->setEnabled(m.UndoPrevious);
    MnuUndo->setEnabled(m.Undo);
    MnuOverSave->setEnabled(m.OverSave);
    MnuSoundOn->setChecked(m.SoundOn);
    MnuSoundOff->setChecked(m.SoundOff);
    MnuFaceRUK->setChecked(m.Face[0]);
    MnuFacePIM->setChecked(m.Face[1]);
    MnuFacePoro->setChecked(m.Face[2]);
    MnuSpeedQuick->setChecked(m.SpeedQuick);
    MnuSpeedNormal->setChecked(m.SpeedNormal);
    MnuSpeedSlow->setChecked(m.SpeedSlow);
    MnuDialogCommon->setChecked(m.DialogCommon);
    MnuDialogCustom->setChecked(m.DialogCustom);
}

void Form1::keyPressEvent(QKeyEvent* event) {
    if (!onKeyText) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        onKeyText(QStringLiteral("\r"));
    } else if (!event->text().isEmpty()) {
        onKeyText(event->text());
    } else {
        QMainWindow::keyPressEvent(event);
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    ChannelsClose(sound_);
    if (onClose) onClose();
    event->accept();
}

}  // namespace tessaron
