// SPDX-License-Identifier: MIT
#pragma once
// The windows that speak of the board (振り返り, 成績, the daily puzzle's boxes, the code entry)
// open beside the main window, never over its board, and fit its screen at any scale.
class QWidget;

namespace tessaron {

// Places and sizes `window`, not yet shown, beside `mainWindow` on the main window's screen
// (play/SidePlace). A screen too small for what the window holds makes that scroll.
void placeBeside(QWidget& window, const QWidget& mainWindow);

}  // namespace tessaron
