// SPDX-License-Identifier: MIT
#pragma once
// Board codes on the main window: "ｺｰﾄﾞをｺﾋﾟｰ" (Ctrl+C) puts the board's code on the clipboard,
// "ｺｰﾄﾞから開く..." (Ctrl+V) opens the board of a code typed or pasted into a small dialog, or the
// game of a game link, and "ｹﾞｰﾑをｺﾋﾟｰ" puts the link of the game on the board there.
#include <QString>

#include <functional>
#include <vector>

#include "engine/BoardCode.h"

class QAction;
class QWidget;

namespace tessaron {

class Form1;

struct CodeActions {
    QAction* copy = nullptr;      // "ｺｰﾄﾞをｺﾋﾟｰ"
    QAction* open = nullptr;      // "ｺｰﾄﾞから開く..."
    QAction* copyGame = nullptr;  // "ｹﾞｰﾑをｺﾋﾟｰ"
};

// The game on the board: the one in progress, or, back at the start of its board, the one just
// played there (the history's, or the solver's help's own record of it); else the board alone.
struct GameOnBoard {
    BoardCells start{};
    std::vector<int> clicks;
};
GameOnBoard gameOnBoard(Form1& form);
// The game's link onto the clipboard, said in a notice over `over`; a board with a foreign code
// says why there is none.
void copyGameLink(QWidget* over, const BoardCells& start, const std::vector<int>& clicks);
// "ｹﾞｰﾑをｺﾋﾟｰ": the link of the game on the board.
void copyGame(Form1& form);

// The two entries of the menu table, after "次の問題": the current board's code onto the
// clipboard, and a puzzle opened from a typed or pasted code.
void copyBoardCode(Form1& form);
void openBoardCode(Form1& form);
// Makes the two entries.
CodeActions installCodes(Form1& form);

// The dialog of "ｺｰﾄﾞから開く...": asks for a code, `preset` filled in, and hands each OK to
// `take`. A code it refuses keeps the dialog open with the text as typed and the reason below it,
// the character at fault selected, so that one character is all the player mends. False after
// a cancel.
bool askForCode(QWidget* parent, const QString& preset,
                const std::function<CodeProblem(const QString&)>& take);

}  // namespace tessaron
