// SPDX-License-Identifier: MIT
#pragma once
// Work that must not hold up the first picture of a window runs once that picture is on screen.
#include <QWidget>
#include <functional>

namespace tessaron {

// Runs `then` once, from the event loop, right after `widget` has been painted for the first
// time (the painted frame has gone out by then), in the order asked for. Nothing runs when the
// widget goes first.
void afterFirstPaint(QWidget* widget, std::function<void()> then);

}  // namespace tessaron
