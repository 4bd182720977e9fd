// SPDX-License-Identifier: MIT
// On a screen with two device pixels per pixel every cell is drawn at its device size, at each
// window scale, so no picture is blown up from a smaller one.
#include <gtest/gtest.h>

#include "form1_fixture.h"

using namespace tessaron;
using tessaron::testing::cellShowsDrawing;
using tessaron::testing::deviceCellRect;
using tessaron::testing::Form1Fixture;

TEST(Form1HiDpi, CellsAreCrispAtEveryScale) {
    Form1Fixture fx;
    fx.puzzle({{0, 13}, {9, TileFace}, {27, 6}, {63, 16}});
    Form1& f = *fx.form;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_DOUBLE_EQ(f.board()->devicePixelRatioF(), 2.0);
    for (float ratio : {1.3f, 2.0f, 3.0f}) {
        f.Resize(ratio);
        QApplication::processEvents();
        const QRect cell = deviceCellRect(f, 27, 2.0);
        EXPECT_NEAR(cell.width(), 346 * ratio / 15 * 2, 1.5) << ratio;
        for (auto [c, id] : {std::pair{0, 13}, {9, 21}, {27, 6}, {63, 16}})
            EXPECT_TRUE(cellShowsDrawing(f, c, id)) << "cell " << c << " at ratio " << ratio;
    }
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    // No screen needed; test discovery runs this without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
