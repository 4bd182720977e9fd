// SPDX-License-Identifier: MIT
// Where the windows that speak of the board go: beside the main window on its screen.
#include <gtest/gtest.h>

#include "play/SidePlace.h"

using namespace tessaron;

namespace {

// Feeds main-window rectangles and wanted sizes to sidePlace and compares the rectangle that comes
// back. The right side is taken if the wanted width fits there, then the left, then the roomier
// side at a reduced width. The top follows the main window's and shifts only to keep the result on
// the screen.
struct Case {
    const char* what;
    PlaceRect main;
    int wantWidth, wantHeight, leastWidth, leastHeight;
    PlaceRect expected;
};

const PlaceRect kScreen{0, 0, 1280, 1024};

}  // namespace

// In the third row the main window spans x 300 to 1000, leaving 300 on the left and 280 on the
// right, so the left wins and 420 shrinks to 300. In the fourth, 200 and 180 are both under the
// least width of 250, so the result covers 50 of the main window.
TEST(SidePlace, BesideTheMainWindowOnItsScreen) {
    // clang-format off
    const Case cases[] = {
        {"room on both sides: the right",        {46, 63, 273, 365},   420, 366, 250, 200, {319, 63, 420, 366}},
        {"the right too narrow: the left",       {900, 63, 273, 365},  420, 366, 250, 200, {480, 63, 420, 366}},
        {"neither whole: the roomier, narrowed", {300, 10, 700, 900},  420, 366, 250, 200, {0, 10, 300, 366}},
        {"narrowed no further than it reads",    {200, 10, 900, 900},  420, 366, 250, 200, {0, 10, 250, 366}},
        {"taller than the screen: cut to it",    {46, 63, 273, 365},   560, 1120, 300, 400, {319, 0, 560, 1024}},
        {"kept above the screen's foot",         {46, 800, 273, 365},  420, 366, 250, 200, {319, 658, 420, 366}},
        {"a main window partly off the screen",  {-100, -20, 273, 365}, 420, 366, 250, 200, {173, 0, 420, 366}},
        {"wider than the screen: cut to it",     {0, 0, 273, 365},     2000, 300, 250, 200, {273, 0, 1007, 300}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const PlaceRect got =
            sidePlace(c.main, kScreen, c.wantWidth, c.wantHeight, c.leastWidth, c.leastHeight);
        EXPECT_EQ(got, c.expected) << c.what << ": " << got.x << "," << got.y << " " << got.width << "x"
                                   << got.height;
        EXPECT_GE(got.x, kScreen.x) << c.what;
        EXPECT_LE(got.right(), kScreen.right()) << c.what;
        EXPECT_GE(got.y, kScreen.y) << c.what;
        EXPECT_LE(got.bottom(), kScreen.bottom()) << c.what;
    }
}

// A screen that does not start at the origin (a second screen, a panel on the left).
TEST(SidePlace, OnAnAreaAwayFromTheOrigin) {
    // This area ends at x 2304 and y 768, so the lowest top for a height of 366 is 402.
    const PlaceRect area{1280, 30, 1024, 738};
    EXPECT_EQ(sidePlace({1300, 40, 273, 365}, area, 420, 366, 250, 200), (PlaceRect{1573, 40, 420, 366}));
    EXPECT_EQ(sidePlace({1900, 40, 273, 365}, area, 420, 366, 250, 200), (PlaceRect{1480, 40, 420, 366}));
    EXPECT_EQ(sidePlace({1300, 600, 273, 365}, area, 420, 366, 250, 200), (PlaceRect{1573, 402, 420, 366}));
}
