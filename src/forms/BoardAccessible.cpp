// SPDX-License-Identifier: MIT
#include "forms/BoardAccessible.h"

#include <QAccessible>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

#include "engine/Board.h"
#include "forms/BoardWidget.h"
#include "forms/Language.h"
#include "forms/Texts.h"

namespace tessaron {

namespace {

constexpr const char* kContext = "Board";
constexpr int kSide = 8;

// Readers and magnifiers count the screen's own pixels, as the desktop places windows in them;
// Qt's widgets count pixels that a screen scale (QT_SCALE_FACTOR, the desktop's scale) has
// divided. The board tells where it and its cells are in the screen's pixels, edges rounded as
// the board paints them.
qreal pixelsPerPixel(const QWidget& w) { return w.devicePixelRatioF(); }

QPoint screenOrigin(const QWidget& w) { return w.screen() ? w.screen()->geometry().topLeft() : QPoint(); }

QRect onScreen(const QWidget& w, const QRectF& r) {
    const qreal dpr = pixelsPerPixel(w);
    const QPoint origin = screenOrigin(w);
    const QPointF at = QPointF(w.mapToGlobal(QPoint(0, 0)) - origin) * dpr + QPointF(origin);
    const auto edge = [dpr](qreal v) { return static_cast<int>(std::lround(v * dpr)); };
    const int x0 = edge(r.left()), y0 = edge(r.top()), x1 = edge(r.right()), y1 = edge(r.bottom());
    const QPoint topLeft(static_cast<int>(std::lround(at.x())) + x0,
                         static_cast<int>(std::lround(at.y())) + y0);
    return QRect(topLeft, QSize(x1 - x0, y1 - y0));
}

// A point in the screen's pixels, back in Qt's.
QPoint fromScreen(const QWidget& w, QPoint p) {
    const qreal dpr = pixelsPerPixel(w);
    const QPoint origin = screenOrigin(w);
    return origin + (QPointF(p - origin) / dpr).toPoint();
}

// One board cell; it lives as long as the board's interface and goes with it.
class BoardCellAccessible final : public QAccessibleInterface,
                                  public QAccessibleTableCellInterface,
                                  public QAccessibleActionInterface {
public:
    BoardCellAccessible(BoardWidget* board, int cell) : board_(board), cell_(cell) {}

    bool isValid() const override { return !board_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return board_ ? QAccessible::queryAccessibleInterface(board_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!board_ || t != QAccessible::Name) return {};
        const QString name = cellAccessibleName(board_->game().cellPictureCode(cell_), cell_);
        if (board_->hintCell() != cell_) return name;
        return texts::tx(kContext, QT_TRANSLATE_NOOP("Board", "%1、ﾋﾝﾄ")).arg(name);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!board_) return {};
        return onScreen(*board_, board_->cellRect(cell_));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        if (!board_) {
            s.invalid = true;
            return s;
        }
        s.focused = board_->cursorShown() && board_->cursorCell() == cell_ && board_->hasFocus();
        s.invisible = !board_->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell_ % kSide; }
    int rowIndex() const override { return cell_ / kSide; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // QAccessibleActionInterface: a press is a left click on the cell.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (board_ && name == pressAction()) board_->pressFromKeyboard(cell_, 1);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {QStringLiteral("Space")}; }

private:
    QPointer<BoardWidget> board_;
    int cell_;
};

QAccessibleInterface* boardFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("tessaron::BoardWidget")) return nullptr;
    auto* board = qobject_cast<BoardWidget*>(object);
    return board ? new BoardAccessible(board) : nullptr;
}

}  // namespace

QString tileAccessibleName(int code) {
    using texts::tx;
    QString what;
    // The face sets' own pictures (19..24, face then hurt) read as the face they show.
    const bool face = code == TileFace || (isForeignCode(code) && code != TileHurt && (code - 19) % 2 == 0);
    const bool hurt = code == TileHurt || (isForeignCode(code) && (code - 19) % 2 == 1);
    if (isArrow(code)) {
        static constexpr const char* kArrows[4] = {QT_TRANSLATE_NOOP("Board", "上向きの矢印 %1マス"),
                                                   QT_TRANSLATE_NOOP("Board", "右向きの矢印 %1マス"),
                                                   QT_TRANSLATE_NOOP("Board", "下向きの矢印 %1マス"),
                                                   QT_TRANSLATE_NOOP("Board", "左向きの矢印 %1マス")};
        what = tx(kContext, kArrows[code % 4]).arg(code / 4 + 1);
    } else if (face) {
        what = tx(kContext, QT_TRANSLATE_NOOP("Board", "顔"));
    } else if (hurt) {
        what = tx(kContext, QT_TRANSLATE_NOOP("Board", "痛がる顔"));
    } else {
        what = tx(kContext, QT_TRANSLATE_NOOP("Board", "空き"));
    }
    return what;
}

QString cellAccessibleName(int code, int cell) {
    return texts::tx(kContext, QT_TRANSLATE_NOOP("Board", "%1、%2"))
        .arg(tileAccessibleName(code), cellPlaceName(cell));
}

QString cellPlaceName(int cell) {
    return QString::fromStdString(cellPlaceName(cell, Language::englishNow()));
}

void installBoardAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    (void)installed;
}

BoardAccessible::BoardAccessible(BoardWidget* board) : QAccessibleWidget(board, QAccessible::Table) {}

BoardAccessible::~BoardAccessible() {
    for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
}

BoardWidget* BoardAccessible::board() const { return static_cast<BoardWidget*>(widget()); }

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString BoardAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString own = widget()->accessibleName();
        return own.isEmpty() ? texts::tx(kContext, QT_TRANSLATE_NOOP("Board", "盤面")) : own;
    }
    const QString own = QAccessibleWidget::text(t);
    if (t == QAccessible::Description && board()->hintCell() >= 0) {
        const int cell = board()->hintCell();
        const QString hint = texts::tx(kContext, QT_TRANSLATE_NOOP("Board", "ﾋﾝﾄ: %1"))
                                 .arg(cellAccessibleName(board()->game().cellPictureCode(cell), cell));
        return own.isEmpty() ? hint : own + QStringLiteral(" ") + hint;
    }
    return own;
}

// The labels drawn over the board (HIGH, SCORE, MODE and their values) follow its cells, so that
// a reader finds them where the board is.
QList<QWidget*> BoardAccessible::labels() const {
    QList<QWidget*> shown;
    for (QWidget* w : board()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->inherits("QLabel") && !w->isHidden()) shown.append(w);
    return shown;
}

int BoardAccessible::childCount() const { return kCellCount + static_cast<int>(labels().size()); }

QAccessibleInterface* BoardAccessible::child(int index) const {
    if (index >= kCellCount) {
        const QList<QWidget*> l = labels();
        return index - kCellCount < l.size() ? QAccessible::queryAccessibleInterface(l[index - kCellCount])
                                             : nullptr;
    }
    if (index < 0) return nullptr;
    auto it = cells_.constFind(index);
    if (it != cells_.constEnd()) return QAccessible::accessibleInterface(*it);
    auto* cell = new BoardCellAccessible(board(), index);
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    if (QObject* o = child->object()) {
        const qsizetype at = labels().indexOf(qobject_cast<QWidget*>(o));
        return at < 0 ? -1 : kCellCount + static_cast<int>(at);
    }
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    for (auto it = cells_.constBegin(); it != cells_.constEnd(); ++it)
        if (it.value() == id) return it.key();
    return -1;
}

QRect BoardAccessible::rect() const { return onScreen(*board(), QRectF(board()->rect())); }

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    const QPoint at = fromScreen(*board(), QPoint(x, y));
    for (QWidget* l : labels())
        if (l->rect().contains(l->mapFromGlobal(at))) return QAccessible::queryAccessibleInterface(l);
    const int cell = board()->cellAt(board()->mapFromGlobal(at));
    return cell >= 0 ? child(cell) : nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    if (board()->hasFocus() && board()->cursorShown()) return child(board()->cursorCell());
    return QAccessibleWidget::focusChild();
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= kSide || column < 0 || column >= kSide) return nullptr;
    return child(row * kSide + column);
}

int BoardAccessible::columnCount() const { return kSide; }
int BoardAccessible::rowCount() const { return kSide; }

QString BoardAccessible::columnDescription(int column) const {
    return texts::tx(kContext, QT_TRANSLATE_NOOP("Board", "%1列")).arg(column + 1);
}

QString BoardAccessible::rowDescription(int row) const {
    return texts::tx(kContext, QT_TRANSLATE_NOOP("Board", "%1行")).arg(row + 1);
}

}  // namespace tessaron
