// SPDX-License-Identifier: MIT
#pragma once
// The board as screen readers see it: a table of 8 x 8 cells, each named by what it shows and
// where it is, and after them the labels drawn over it. The board widget paints its cells itself, so without
// this it would be one nameless picture.
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace tessaron {

class BoardWidget;

// What cell `cell` (0..63) showing tile code `code` is called: an arrow's direction and reach,
// the face, the hurt face or empty, then its row and column counted from 1.
QString cellAccessibleName(int code, int cell);
// The first part alone: what a tile code shows.
QString tileAccessibleName(int code);
// The last part alone, "3行 5列": how the review names a cell, as a screen reader hears it.
QString cellPlaceName(int cell);

// Makes Qt ask for BoardAccessible whenever it wants the board's interface. Once per process.
void installBoardAccessibility();

class BoardAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(BoardWidget* board);
    ~BoardAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override { return QAccessible::Table; }
    QString text(QAccessible::Text t) const override;
    // In the screen's own pixels, as its cells'.
    QRect rect() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    BoardWidget* board() const;
    QList<QWidget*> labels() const;
    mutable QHash<int, QAccessible::Id> cells_;
};

}  // namespace tessaron
