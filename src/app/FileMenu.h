// SPDX-License-Identifier: MIT
#pragma once
// Hooks the file commands of the game menu and the dialog choice of the options menu into the
// main window.
#include "game/Game.h"

class QAction;
class QWidget;

namespace tessaron {

struct FileMenuActions {
    QAction* open = nullptr;          // "開く..."
    QAction* save = nullptr;          // "保存..."
    QAction* overSave = nullptr;      // "上書き保存"
    QAction* dialogCommon = nullptr;  // "ｺﾓﾝﾀﾞｲｱﾛｸﾞ"
    QAction* dialogCustom = nullptr;  // "ｶｽﾀﾑﾀﾞｲｱﾛｸﾞ"
};

// Connects the given entries (any may be null). The dialogs open over `window`, and what this
// installs lives as long as it.
void installFileMenu(Game& game, QWidget* window, const FileMenuActions& actions);

}  // namespace tessaron
