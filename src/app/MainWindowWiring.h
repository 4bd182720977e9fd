// SPDX-License-Identifier: MIT
#pragma once
// Hooks the subsystems that open windows of their own (the records, the file commands' dialogs)
// into the main window's menus.
namespace tessaron {

class Form1;

// What this installs lives as long as `form`.
void installMainWindow(Form1& form);

}  // namespace tessaron
