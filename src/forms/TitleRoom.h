// SPDX-License-Identifier: MIT
#pragma once
// A message box is sized to its text, and a short text ("There is no code") left the title bar
// too narrow for "Tessaron" beside the desktop's buttons. Every message box of the program is
// made wide enough for its whole title.

class QFont;
class QString;

namespace tessaron {

// Installs the rule once for the application; later calls do nothing.
void keepMessageTitlesWhole();

// The width a window needs for `title` in a title bar with its icon and three buttons, in the
// window's own pixels.
int titleBarRoom(const QString& title, const QFont& font);

}  // namespace tessaron
