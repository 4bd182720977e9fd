// SPDX-License-Identifier: MIT
// Keyboard play on the real main window, headless: the board cursor, Space and Delete as the
// mouse's buttons, the palette's keys, F10, and the key handler still seeing every character.
#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/MainMenu.h"
#include "editor/Palette.h"
#include "files/FileCommands.h"
#include "files/PuzzleRecord.h"
#include "form1_fixture.h"
#include "forms/FrmEdit.h"
#include "shell/KeyBuffer.h"

using namespace tessaron;
using namespace tessaron::testing;

namespace {

// Keys go where a player's would: to the board, which has the keyboard focus in the window.
void key(Form1Fixture& fx, Qt::Key k, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(fx.form->board(), k, mods);
}

void playOut(Form1Fixture& fx) {
    for (int i = 0; i < 200 && fx.game.PlayState != PlayPhase::Ready; ++i) fx.form->tick();
}

}  // namespace

TEST(BoardCursor, HiddenUntilABoardKeyMovesClampedAndHiddenByAClick) {
    Form1Fixture fx;
    BoardWidget* board = fx.form->board();
    EXPECT_FALSE(board->cursorShown());
    EXPECT_EQ(board->focusPolicy(), Qt::StrongFocus);

    const QImage before = shownCell(*fx.form, 1);
    key(fx, Qt::Key_Right);
    EXPECT_TRUE(board->cursorShown());
    EXPECT_EQ(board->cursorCell(), 1);
    EXPECT_NE(shownCell(*fx.form, 1), before) << "the cursor is drawn on its cell";

    key(fx, Qt::Key_Up);  // already on the top row
    EXPECT_EQ(board->cursorCell(), 1);
    key(fx, Qt::Key_End);
    EXPECT_EQ(board->cursorCell(), 7);
    key(fx, Qt::Key_Right);  // already in the last column
    EXPECT_EQ(board->cursorCell(), 7);
    key(fx, Qt::Key_PageDown);
    EXPECT_EQ(board->cursorCell(), 63);
    key(fx, Qt::Key_Down);
    EXPECT_EQ(board->cursorCell(), 63);
    key(fx, Qt::Key_Home);
    EXPECT_EQ(board->cursorCell(), 56);
    key(fx, Qt::Key_PageUp);
    EXPECT_EQ(board->cursorCell(), 0);
    key(fx, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(board->cursorCell(), 63);
    key(fx, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(board->cursorCell(), 0);

    fx.click(40);
    EXPECT_FALSE(board->cursorShown());
    EXPECT_EQ(shownCell(*fx.form, 1), before);
    key(fx, Qt::Key_Right);  // the cursor comes back where it was left
    EXPECT_EQ(board->cursorCell(), 1);
}

TEST(BoardCursor, SpaceLaunchesExactlyAsALeftClick) {
    const auto puzzle = [](Form1Fixture& fx) {
        fx.puzzle({{9, 5}, {11, 2}, {40, 1}, {41, 0}, {44, 4}, {45, 3}});
    };
    Form1Fixture mouse, keys;
    puzzle(mouse);
    puzzle(keys);

    mouse.click(9);
    key(keys, Qt::Key_Down);
    key(keys, Qt::Key_Right);
    key(keys, Qt::Key_Space);

    EXPECT_EQ(keys.game.PlayState, PlayPhase::Go);
    EXPECT_EQ(keys.game.UndoBoard.cells, mouse.game.UndoBoard.cells);
    ASSERT_EQ(keys.game.script.StepCount, mouse.game.script.StepCount);
    for (int i = 0; i < mouse.game.script.StepCount; ++i) {
        EXPECT_EQ(keys.game.script.StepCode[i], mouse.game.script.StepCode[i]) << i;
        EXPECT_EQ(keys.game.script.StepCell[i], mouse.game.script.StepCell[i]) << i;
    }
    playOut(mouse);
    playOut(keys);
    EXPECT_EQ(keys.game.CurScore, mouse.game.CurScore);
    EXPECT_EQ(keys.game.CurScore, 1);
    EXPECT_EQ(keys.game.ShowBoard.cells, mouse.game.ShowBoard.cells);
    EXPECT_TRUE(keys.form->board()->cursorShown()) << "the keyboard's press keeps the cursor";
}

TEST(BoardCursor, SpaceWithTheCursorHiddenOnlyShowsItAndAHeldSpacePressesOnce) {
    Form1Fixture fx;
    fx.puzzle({{0, TileFace}, {40, 1}, {41, 0}});
    key(fx, Qt::Key_Space);
    EXPECT_TRUE(fx.form->board()->cursorShown());
    EXPECT_TRUE(fx.game.cellShowsPictureOf(0, TileFace)) << "nothing pressed unseen";

    key(fx, Qt::Key_Space);
    EXPECT_TRUE(fx.game.cellShowsPictureOf(0, TileHurt)) << "a face toggles as under the mouse";
    QTest::sendKeyEvent(QTest::Press, fx.form->board(), Qt::Key_Space, QStringLiteral(" "), {});
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(fx.form->board(), &repeat);
    EXPECT_TRUE(fx.game.cellShowsPictureOf(0, TileFace)) << "one press, however long the key is held";
}

TEST(BoardCursor, SpacePaintsAndDeleteErasesInEditModeOnly) {
    Form1Fixture fx;
    fx.puzzle({{0, 1}, {1, 2}, {40, 1}, {41, 0}});

    key(fx, Qt::Key_Right);
    key(fx, Qt::Key_Delete);  // in play Delete leaves the board alone
    EXPECT_EQ(fx.game.MissionBoard.cells[1], 2);
    EXPECT_EQ(fx.game.PlayState, PlayPhase::Ready);

    fx.form->openEditor();
    FrmEdit* ed = fx.form->editor();
    ASSERT_NE(ed, nullptr);
    ed->clickPaletteCell(13);
    key(fx, Qt::Key_Down);  // cell 9
    key(fx, Qt::Key_Space);
    EXPECT_EQ(fx.game.MissionBoard.cells[9], 13);
    key(fx, Qt::Key_Up);  // cell 1; the frame leaves cell 9 to its picture
    EXPECT_TRUE(cellShowsDrawing(*fx.form, 9, 13));
    key(fx, Qt::Key_Delete);
    EXPECT_EQ(fx.game.MissionBoard.cells[1], TileEmpty);
    EXPECT_EQ(fx.game.WorkBoard.cells[1], TileEmpty);
    key(fx, Qt::Key_Right);
    EXPECT_TRUE(cellShowsDrawing(*fx.form, 1, TileEmpty));
    ed->close();
}

// Typed by hand, "$CMD:" and a name open that file as a hand-off would: a space in the name is
// the name's, never a press of the cursor's cell. Past the Enter, Space presses again.
TEST(BoardCursor, TheKeyHandlerSeesEveryCharacterAndATypedNameWithASpacePressesNoCell) {
    QTemporaryDir tmp;
    MissionRecord file;
    file.cells[0] = 1;
    file.cells[1] = 2;
    file.cells[40] = TileFace;
    ASSERT_EQ(writeRecord((tmp.path() + QStringLiteral("/a b.tsm")).toStdString(), file), "");
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(tmp.path());

    Form1Fixture fx;
    fx.puzzle({{0, 1}, {1, 2}, {40, 1}, {41, 0}});
    const BoardCells before = fx.game.ShowBoard.cells;
    std::vector<std::string> opened;
    KeyHandOff handOff;
    handOff.commandOpen = [&](const std::string& t) {
        opened.push_back(t);
        CommandOpen(fx.game, t);
    };
    fx.form->onKeyText = [&](const QString& t) { KeyPressText(fx.game, t.toStdString(), handOff); };

    key(fx, Qt::Key_Right);  // the cursor is up, on a tile
    QTest::keyClicks(fx.form->board(), "$CMD:a b.tsm");
    EXPECT_EQ(fx.game.KeyBuffer, "$CMD:a b.tsm") << "arrow keys add nothing, Space adds its space";
    EXPECT_EQ(fx.game.PlayState, PlayPhase::Ready);
    EXPECT_EQ(fx.game.ShowBoard.cells, before) << "no cell pressed";
    key(fx, Qt::Key_Left);
    key(fx, Qt::Key_Return);
    EXPECT_EQ(opened, std::vector<std::string>{"a b.tsm"});
    EXPECT_TRUE(fx.game.KeyBuffer.empty());
    EXPECT_EQ(fx.game.Caption, "Tessaron - a b.tsm");
    EXPECT_EQ(fx.game.ShowBoard.cells, file.cells);
    EXPECT_EQ(fx.game.PlayState, PlayPhase::Ready);

    key(fx, Qt::Key_Space);
    EXPECT_EQ(fx.game.PlayState, PlayPhase::Go) << "past the Enter Space presses the cursor's cell";
    EXPECT_EQ(fx.game.KeyBuffer, " ") << "and types its space as ever";
    QDir::setCurrent(oldCwd);

    // The hand-off from a second start comes as characters, never as board keys.
    playOut(fx);
    fx.form->onKeyText(QStringLiteral("\r"));
    for (QChar c : QStringLiteral("$CMD: x")) fx.form->onKeyText(QString(c));
    fx.form->onKeyText(QStringLiteral("\r"));
    EXPECT_EQ(opened.back(), " x");
    EXPECT_EQ(fx.game.PlayState, PlayPhase::Ready);
}

TEST(PaletteKeys, ArrowKeysMoveTheSelectionAndEnterGoesBackToTheBoard) {
    Form1Fixture fx;
    fx.form->openEditor();
    FrmEdit* ed = fx.form->editor();
    ASSERT_NE(ed, nullptr);
    ed->clickPaletteCell(5);
    QWidget* focused = ed->focusWidget();
    ASSERT_NE(focused, nullptr) << "the palette holds the keyboard";
    QTest::keyClick(focused, Qt::Key_Right);
    EXPECT_EQ(fx.game.PaletteTile, 9);
    QTest::keyClick(focused, Qt::Key_Down);
    EXPECT_EQ(fx.game.PaletteTile, 10);
    QTest::keyClick(focused, Qt::Key_PageUp);
    EXPECT_EQ(fx.game.PaletteTile, 8);
    QTest::keyClick(focused, Qt::Key_End);
    EXPECT_EQ(fx.game.PaletteTile, 16);
    QTest::keyClick(focused, Qt::Key_Down);
    EXPECT_EQ(fx.game.PaletteTile, 17);
    QTest::keyClick(focused, Qt::Key_Down);
    EXPECT_EQ(fx.game.PaletteTile, 17);
    EXPECT_TRUE(ed->isVisible());
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_TRUE(ed->isVisible()) << "Enter hands the keyboard back; the palette stays";
    ed->close();
}

TEST(MenuKeys, F10OpensTheFirstMenu) {
    Form1Fixture fx;
    fx.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fx.form.get()));
    QTest::keyClick(fx.form->board(), Qt::Key_F10);
    EXPECT_EQ(fx.form->menuBar()->activeAction(), fx.form->menu(MenuId::Game)->menuAction());
    EXPECT_TRUE(fx.form->menu(MenuId::Game)->isVisible());
    fx.form->menu(MenuId::Game)->close();
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
