// SPDX-License-Identifier: MIT
#pragma once
// Where a window that speaks of the board goes: beside the main window, so the board it
// explains stays in sight, and wholly on the main window's screen. Plain C++ on frames in
// pixels (the desktop's frames included), so tests drive it without windows.

namespace tessaron {

struct PlaceRect {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }  // one past the last column
    int bottom() const { return y + height; }
    bool operator==(const PlaceRect&) const = default;
};

// The frame for a window that would like `wantWidth` x `wantHeight` and can still be read down
// to `leastWidth` x `leastHeight`, beside `main` within `area` (the available part of the main
// window's screen). It goes on the right when it fits there whole, else on the left, else on
// the side with more room, narrowed to that room; only a room narrower than the least width
// makes it overlap the main window, and then as little as the screen allows. Its top follows
// the main window's, and it never leaves the area nor grows beyond it.
PlaceRect sidePlace(const PlaceRect& main, const PlaceRect& area, int wantWidth, int wantHeight,
                    int leastWidth, int leastHeight);

}  // namespace tessaron
