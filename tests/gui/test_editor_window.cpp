// SPDX-License-Identifier: MIT
// The palette window: opened by Ctrl+E beside the main window, raised on a second Ctrl+E,
// painting by click and by drag, and leaving edit mode however it closes.
#include <gtest/gtest.h>

#include <cmath>

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/MainMenu.h"
#include "editor/Palette.h"
#include "form1_fixture.h"
#include "forms/FrmEdit.h"

using namespace tessaron;
using tessaron::testing::cellShowsDrawing;
using tessaron::testing::Form1Fixture;

namespace {

struct EditorFixture : Form1Fixture {
    EditorFixture() {
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    FrmEdit* open() {
        QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
        return form->editor();
    }
};

}  // namespace

TEST(EditorWindow, CtrlEOpensAToolWindowBesideTheMainWindowAndThenOnlyRaisesIt) {
    EditorFixture fx;
    FrmEdit* ed = fx.open();
    ASSERT_NE(ed, nullptr);
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(ed->windowType(), Qt::Tool);
    EXPECT_EQ(ed->windowTitle(), "編集ｳｲﾝﾄﾞｳ");
    EXPECT_EQ(fx.game.Mode, GameMode::Edit);
    const QRect main = fx.form->frameGeometry();
    EXPECT_EQ(ed->frameGeometry().left(), main.left() + main.width());
    EXPECT_EQ(ed->frameGeometry().top(), main.top() + main.height() / 10);

    ed->clickPaletteCell(7);
    fx.game.setMode(GameMode::Random);  // a second Ctrl+E does not enter edit mode again
    FrmEdit* again = fx.open();
    EXPECT_EQ(again, ed);
    EXPECT_EQ(fx.game.PaletteTile, 7);
    EXPECT_EQ(fx.game.Mode, GameMode::Random);

    // The game's shortcuts reach the main window from the palette too.
    fx.game.setMode(GameMode::Edit);
    ed->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ed));
    QTest::keyClick(ed, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(fx.game.Mode, GameMode::Random);
}

TEST(EditorWindow, APaletteThatWouldLeaveTheScreenGoesAgainstTheLeftEdge) {
    EditorFixture fx;
    const QRect avail = fx.form->screen()->availableGeometry();
    fx.form->move(avail.right() + 1 - fx.form->frameGeometry().width(), avail.top() + 20);
    QApplication::processEvents();
    FrmEdit* ed = fx.open();
    ASSERT_NE(ed, nullptr);
    EXPECT_LE(ed->frameGeometry().right(), avail.right());
    EXPECT_GE(ed->frameGeometry().left(), avail.left());
    EXPECT_EQ(ed->frameGeometry().top(),
              fx.form->frameGeometry().top() + fx.form->frameGeometry().height() / 10);
}

// The palette keeps its designed size and tiles whatever the main window's scale, at start and
// after a rescale; a rescale only moves it, against the main window's new right edge.
TEST(EditorWindow, ThePaletteKeepsItsDesignedSizeAndFollowsARescaleToTheNewEdge) {
    for (float ratio : {1.0f, 1.3f, 3.0f}) {
        EditorFixture fx;
        fx.form->Resize(ratio);
        QApplication::processEvents();
        FrmEdit* ed = fx.open();
        ASSERT_NE(ed, nullptr);
        // 2040 x 2160 twips of client area; tiles of 372 twips at 120 + 360 x column and row.
        EXPECT_EQ(ed->size(), QSize(136, 144)) << ratio;
        for (int code : {0, 5, 15, int{TileEmpty}, int{TileFace}}) {
            const QRectF design((120 + 360 * (code / 4)) / 15.0, (120 + 360 * (code % 4)) / 15.0, 372 / 15.0,
                                372 / 15.0);
            EXPECT_EQ(ed->paletteCellRect(code), design.toAlignedRect()) << ratio << " " << code;
        }
        EXPECT_EQ(ed->CmdExit->geometry(), QRect(8, 112, 73, 25)) << ratio;

        const float rescaled = ratio == 3.0f ? 1.6f : ratio + 0.5f;
        fx.form->Resize(rescaled);
        const QRect main = fx.form->frameGeometry();
        QTRY_COMPARE_WITH_TIMEOUT(ed->frameGeometry().left(), main.left() + main.width(), 2000);
        EXPECT_EQ(ed->frameGeometry().top(), main.top() + main.height() / 10);
        EXPECT_EQ(ed->size(), QSize(136, 144)) << rescaled;
    }
}

// The tiles touch, so a press goes to the tile it lands on, right up to the tile's edge, and the
// arrow keys walk the same grid.
TEST(EditorWindow, PressesAndArrowKeysChooseTheTileUnderThem) {
    EditorFixture fx;
    fx.form->Resize(3.0f);
    FrmEdit* ed = fx.open();
    ASSERT_NE(ed, nullptr);
    QWidget* palette = ed->childAt(ed->paletteCellRect(0).center());
    ASSERT_NE(palette, nullptr);
    const auto press = [&](QPoint at) {
        QTest::mouseClick(palette, Qt::LeftButton, {}, palette->mapFrom(ed, at));
        return fx.game.PaletteTile;
    };
    for (int code = 0; code < kPaletteCount; ++code) {
        const QRect r = ed->paletteCellRect(code);
        EXPECT_EQ(press(r.center()), code);
        // Two pixels in from the tile's left and top edges: inside this tile, past any overlap.
        EXPECT_EQ(press(r.topLeft() + QPoint(2, 2)), code);
    }
    // Column 0's right edge meets column 1 (codes 0..3 and 4..7).
    EXPECT_EQ(press(QPoint(ed->paletteCellRect(4).left() - 2, ed->paletteCellRect(0).center().y())), 0);
    const int selected = press(ed->paletteCellRect(TileFace).center());
    ASSERT_EQ(selected, TileFace);
    palette->setFocus();
    QTest::keyClick(palette, Qt::Key_Up);
    EXPECT_EQ(fx.game.PaletteTile, TileEmpty);
    QTest::keyClick(palette, Qt::Key_Left);
    EXPECT_EQ(fx.game.PaletteTile, 12);
    QTest::keyClick(palette, Qt::Key_Down);
    EXPECT_EQ(fx.game.PaletteTile, 13);
    // Below the last tile of the short fifth column nothing is chosen.
    press(QPoint(ed->paletteCellRect(TileFace).center().x(), ed->paletteCellRect(14).center().y()));
    EXPECT_EQ(fx.game.PaletteTile, 13);
}

TEST(EditorWindow, PaletteShowsTheFaceOfTheSetInUseWhenItOpened) {
    EditorFixture fx;
    fx.form->action(MenuId::FacePoro)->trigger();
    FrmEdit* ed = fx.open();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->paletteState().pictures[TileFace], 23);
    EXPECT_EQ(fx.game.PaletteTile, 0);
    const QImage before = ed->grab(ed->paletteCellRect(TileFace)).toImage();
    fx.form->action(MenuId::FaceRUK)->trigger();
    EXPECT_EQ(ed->paletteState().pictures[TileFace], 23);
    EXPECT_EQ(ed->grab(ed->paletteCellRect(TileFace)).toImage(), before);
}

TEST(EditorWindow, ClickAndDragPaintRightButtonErases) {
    EditorFixture fx;
    RandomMake(fx.game);
    FrmEdit* ed = fx.open();
    const QPoint at = ed->paletteCellRect(13).center();
    QWidget* palette = ed->childAt(at);
    ASSERT_NE(palette, nullptr);
    QTest::mouseClick(palette, Qt::LeftButton, {}, palette->mapFrom(ed, at));
    EXPECT_EQ(fx.game.PaletteTile, 13);

    // Press on cell 8 and drag along row 1 to cell 11 with the left button held.
    QWidget* board = fx.form->board();
    QTest::mousePress(board, Qt::LeftButton, {}, fx.form->cellRect(8).center());
    for (int c = 9; c <= 11; ++c) {
        QMouseEvent move(QEvent::MouseMove, QPointF(fx.form->cellRect(c).center()),
                         board->mapToGlobal(QPointF(fx.form->cellRect(c).center())), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(board, &move);
    }
    QTest::mouseRelease(board, Qt::LeftButton, {}, fx.form->cellRect(11).center());
    for (int c = 8; c <= 11; ++c) {
        EXPECT_EQ(fx.game.MissionBoard.cells[c], 13) << c;
        EXPECT_TRUE(cellShowsDrawing(*fx.form, c, 13)) << c;
    }
    EXPECT_EQ(fx.form->highScoreLabel()->text(), "0");

    fx.click(9, Qt::RightButton);
    EXPECT_EQ(fx.game.MissionBoard.cells[9], TileEmpty);
    EXPECT_TRUE(cellShowsDrawing(*fx.form, 9, TileEmpty));
}

TEST(EditorWindow, DraggingInPlayLaunchesOnlyThePressedTile) {
    EditorFixture fx;
    fx.puzzle({{8, 1}, {20, 2}, {40, 1}, {41, 0}});
    QWidget* board = fx.form->board();
    QTest::mousePress(board, Qt::LeftButton, {}, fx.form->cellRect(8).center());
    QMouseEvent move(QEvent::MouseMove, QPointF(fx.form->cellRect(20).center()),
                     board->mapToGlobal(QPointF(fx.form->cellRect(20).center())), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(board, &move);
    EXPECT_EQ(fx.game.script.StepCell[0], 8);
    EXPECT_EQ(fx.game.WorkBoard.cells[20], 2);
}

TEST(EditorWindow, EveryWayOfClosingLeavesEditMode) {
    enum Way { Button, CloseBox, FileCommand };
    for (Way way : {Button, CloseBox, FileCommand}) {
        EditorFixture fx;
        FrmEdit* ed = fx.open();
        ASSERT_NE(ed, nullptr);
        QPointer<FrmEdit> watch(ed);
        switch (way) {
            case Button: QTest::mouseClick(ed->CmdExit, Qt::LeftButton); break;
            case CloseBox: ed->close(); break;
            case FileCommand: fx.game.closeEditor(); break;
        }
        QTRY_VERIFY(watch.isNull());
        EXPECT_EQ(fx.game.Mode, GameMode::Mission) << way;
        EXPECT_EQ(fx.form->modeLabel()->text(), "Mission");
        EXPECT_EQ(fx.form->editor(), nullptr);
        fx.game.closeEditor();  // closing what is not open does nothing
        EXPECT_EQ(fx.game.Mode, GameMode::Mission);
    }
}

int main(int argc, char** argv) {
    // No screen needed; test discovery runs this without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
