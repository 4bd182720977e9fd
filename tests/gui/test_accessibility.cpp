// SPDX-License-Identifier: MIT
// What screen readers get, read back through QAccessible, headless: the board as an 8 x 8 table
// of named cells, the cursor as the accessible focus, and names on the dialogs' controls.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "form1_fixture.h"
#include "forms/BoardAccessible.h"
#include "forms/FrmBest.h"
#include "forms/FrmEntry.h"
#include "forms/FrmFile.h"

using namespace tessaron;
using namespace tessaron::testing;

namespace {

QAccessibleInterface* boardInterface(Form1& form) {
    return QAccessible::queryAccessibleInterface(form.board());
}

QString cellName(Form1& form, int row, int column) {
    QAccessibleTableInterface* table = boardInterface(form)->tableInterface();
    return table->cellAt(row, column)->text(QAccessible::Name);
}

// Every control a player can work with says what it is.
void expectNamedControls(QWidget& window) {
    int controls = 0;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w);
        if (!control || w->window() != &window || !w->isVisibleTo(&window)) continue;
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
        ++controls;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty())
            << window.metaObject()->className() << ": " << w->metaObject()->className();
    }
    EXPECT_GT(controls, 0);
}

}  // namespace

TEST(BoardAccessibility, ATableOfSixtyFourCellsNamedByContentAndPlace) {
    Form1Fixture fx;
    fx.puzzle({{0, 1}, {10, 14}, {27, TileFace}, {63, 11}});
    QAccessibleInterface* board = boardInterface(*fx.form);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->role(), QAccessible::Table);
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("盤面"));
    EXPECT_EQ(board->childCount(), 64 + kLabelCount);  // the cells, then the labels over them
    QAccessibleTableInterface* table = board->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 8);
    EXPECT_EQ(table->columnCount(), 8);

    EXPECT_EQ(cellName(*fx.form, 0, 0), QStringLiteral("右向きの矢印 1マス、1行 1列"));
    EXPECT_EQ(cellName(*fx.form, 1, 2), QStringLiteral("下向きの矢印 4マス、2行 3列"));
    EXPECT_EQ(cellName(*fx.form, 3, 3), QStringLiteral("顔、4行 4列"));
    EXPECT_EQ(cellName(*fx.form, 7, 7), QStringLiteral("左向きの矢印 3マス、8行 8列"));
    EXPECT_EQ(cellName(*fx.form, 7, 0), QStringLiteral("空き、8行 1列"));

    QAccessibleInterface* cell = table->cellAt(1, 2);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->parent(), board);
    EXPECT_EQ(board->indexOfChild(cell), 10);
    EXPECT_EQ(board->child(10), cell) << "a cell keeps its interface";
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 1);
    EXPECT_EQ(place->columnIndex(), 2);
    EXPECT_EQ(cell->rect().size(), deviceCellRect(*fx.form, 10, 1.0).size());  // the pixels painted

    // A name follows what the cell shows: the face toggled to its hurt look.
    fx.click(27);
    EXPECT_EQ(cellName(*fx.form, 3, 3), QStringLiteral("痛がる顔、4行 4列"));
}

TEST(BoardAccessibility, TheCellsPressActionLaunchesLikeAClick) {
    Form1Fixture fx;
    fx.puzzle({{9, 5}, {11, 2}, {40, 1}, {41, 0}});
    QAccessibleInterface* cell = boardInterface(*fx.form)->tableInterface()->cellAt(1, 1);
    ASSERT_NE(cell->actionInterface(), nullptr);
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(fx.game.PlayState, PlayPhase::Go);
    EXPECT_EQ(fx.game.script.StepCell[0], 9);
}

// The focus events themselves go out only to a listening bridge (none on the offscreen
// platform); what they point at is the board's focus child, read here.
TEST(BoardAccessibility, TheCursorIsTheAccessibleFocus) {
    Form1Fixture fx;
    fx.form->show();
    fx.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fx.form.get()));
    fx.form->board()->setFocus();
    ASSERT_TRUE(fx.form->board()->hasFocus());
    QAccessibleInterface* board = boardInterface(*fx.form);
    EXPECT_EQ(board->indexOfChild(board->focusChild()), -1) << "no cursor shown, no cell focused";

    QTest::keyClick(fx.form->board(), Qt::Key_Right);
    QTest::keyClick(fx.form->board(), Qt::Key_Down);
    ASSERT_NE(board->focusChild(), nullptr);
    EXPECT_EQ(board->indexOfChild(board->focusChild()), 9);
    EXPECT_TRUE(board->child(9)->state().focused);
    EXPECT_TRUE(board->child(9)->state().focusable);
    EXPECT_FALSE(board->child(1)->state().focused);

    fx.click(40);
    EXPECT_EQ(board->indexOfChild(board->focusChild()), -1) << "a click hides the cursor and its focus";
    EXPECT_FALSE(board->child(9)->state().focused);
}

// The HIGH, SCORE and MODE labels and their values are drawn over the board; a reader finds them
// among the board's children, after its cells, by name and by what they say.
TEST(BoardAccessibility, TheLabelsOverTheBoardAreReachable) {
    Form1Fixture fx;
    fx.puzzle({{0, 1}});
    QAccessibleInterface* board = boardInterface(*fx.form);
    QStringList names, descriptions;
    for (int i = 64; i < board->childCount(); ++i) {
        QAccessibleInterface* label = board->child(i);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->role(), QAccessible::StaticText);
        EXPECT_EQ(label->parent(), board);
        EXPECT_EQ(board->indexOfChild(label), i);
        names << label->text(QAccessible::Name);
        descriptions << label->text(QAccessible::Description);
    }
    EXPECT_TRUE(names.contains(QStringLiteral("HIGH:"))) << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("SCORE:"))) << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("MODE:"))) << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Mission")));
    EXPECT_TRUE(descriptions.contains(QStringLiteral("得点")));
    const QPoint inScore = fx.form->scoreLabel()->mapToGlobal(fx.form->scoreLabel()->rect().center());
    QAccessibleInterface* hit = board->childAt(inScore.x(), inScore.y());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object(), fx.form->scoreLabel());
}

// The hinted cell says so in its name, the board in its description. (The name-change events go
// out only to a listening bridge, as the focus events do.)
TEST(BoardAccessibility, TheHintedCellIsAnnounced) {
    Form1Fixture fx;
    fx.puzzle({{0, 1}, {10, 14}});
    fx.form->board()->setHintCell(10);
    QAccessibleInterface* board = boardInterface(*fx.form);
    EXPECT_EQ(board->child(10)->text(QAccessible::Name), QStringLiteral("下向きの矢印 4マス、2行 3列、ﾋﾝﾄ"));
    EXPECT_TRUE(
        board->text(QAccessible::Description).contains(QStringLiteral("ﾋﾝﾄ: 下向きの矢印 4マス、2行 3列")));
    fx.form->board()->setHintCell(-1);
    EXPECT_EQ(board->child(10)->text(QAccessible::Name), QStringLiteral("下向きの矢印 4マス、2行 3列"));
    EXPECT_FALSE(board->text(QAccessible::Description).contains(QStringLiteral("ﾋﾝﾄ")));
}

TEST(Accessibility, LabelsAndDialogControlsHaveNames) {
    Form1Fixture fx;
    EXPECT_EQ(fx.form->scoreLabel()->accessibleDescription(), QStringLiteral("得点"));
    EXPECT_EQ(fx.form->highScoreLabel()->accessibleDescription(), QStringLiteral("最高得点"));
    EXPECT_EQ(fx.form->modeLabel()->accessibleDescription(), QStringLiteral("モード"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fx.form->label(0))->text(QAccessible::Name),
              QStringLiteral("HIGH:"));
    for (QAction* menu : fx.form->menuBar()->actions()) EXPECT_FALSE(menu->text().isEmpty());

    fx.game.FileRequest.mode = DialogKind::Open;
    FrmFile file(fx.game, fx.form.get());
    expectNamedControls(file);
    EXPECT_EQ(file.File->accessibleName(), QStringLiteral("ﾌｧｲﾙ名"));

    fx.game.BestEntryMode = -1;
    FrmBest best(fx.game, fx.form.get());
    best.takeEntry();
    expectNamedControls(best);
    EXPECT_EQ(best.EntryName->accessibleName(), QStringLiteral("あなたの名前"));
    EXPECT_EQ(best.BestScore[0]->accessibleDescription(), QStringLiteral("1位"));

    FrmEntry entry(fx.game, fx.form.get());
    expectNamedControls(entry);
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
