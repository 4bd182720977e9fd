// SPDX-License-Identifier: MIT
#pragma once
// Composes the main window: the menu table and the parts its commands reach (the records, the
// missions, the solver's help, the file commands with their dialogs).
#include <functional>

#include "files/DailyPuzzle.h"

namespace tessaron {

class Form1;

// What this installs lives as long as `form`.
void installMainWindow(Form1& form);
// The same, the daily puzzle's menu and the progress window taking the date from `today`
// instead of the player's clock (a test's fixed day, which no midnight moves).
void installMainWindow(Form1& form, std::function<CivilDate()> today);

}  // namespace tessaron
