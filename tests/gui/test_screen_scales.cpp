// SPDX-License-Identifier: MIT
// On a 1280 x 1024 screen, at every window scale: the windows that speak of the board open
// beside the main window, on either side of the screen, and fit the screen; screen readers are
// told where each cell is in the screen's own pixels. ctest runs this at screen scales 1, 1.3
// and 2 (QT_SCALE_FACTOR) as well.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include "app/DailyWiring.h"
#include "app/HistoryWiring.h"
#include "app/MainMenu.h"
#include "files/DailyPuzzle.h"
#include "form1_fixture.h"
#include "forms/FrmReview.h"
#include "forms/FrmStats.h"
#include "play/Layout.h"

using namespace tessaron;
using namespace tessaron::testing;

namespace {

// The board on the screen, in the screen's coordinates.
QRect boardOnScreen(Form1& form) {
    return QRect(form.board()->mapToGlobal(QPoint(0, 0)), form.board()->size());
}

struct Where {
    float ratio;
    enum { Left, Middle, Right } side;
};

void expectBeside(Form1& form, const QString& what, QWidget& window, const QRect& frame) {
    const QRect area = form.screen()->availableGeometry();
    const QRect main = form.frameGeometry();
    SCOPED_TRACE(what.toStdString());
    EXPECT_FALSE(frame.isEmpty());
    EXPECT_TRUE(area.contains(frame)) << "on the screen";
    const QSize content = window.minimumSizeHint();
    const int line = window.fontMetrics().height();
    const int least = 12 * line + frame.width() - window.width();
    const int roomLeft = main.left() - area.left(), roomRight = area.right() - main.right();
    // Over the board only when the main window leaves no readable room on either side, and
    // then covering as little as can be.
    if (frame.intersects(boardOnScreen(form))) {
        EXPECT_LT(std::max(roomLeft, roomRight), least) << "over the board with room beside it";
        EXPECT_TRUE(frame.left() == area.left() || frame.right() == area.right());
    }
    // With room for it on one side the whole main window stays in sight.
    if (std::max(roomLeft, roomRight) >= frame.width()) {
        EXPECT_FALSE(frame.intersects(main));
    }
    // All of what it holds can be reached: at its own size, or scrolled; and it stays readable.
    const bool fits = window.width() >= content.width() && window.height() >= content.height();
    EXPECT_TRUE(fits || window.findChild<QScrollArea*>()) << "room for its content or a scroll";
    EXPECT_GE(window.width(), std::min(content.width(), 12 * line));
    EXPECT_GE(window.height(), std::min(content.height(), 8 * line));
}

}  // namespace

TEST(SideWindows, BesideTheBoardAtEveryScaleOnEitherSide) {
    ComposedForm1Fixture fx;
    Form1& form = *fx.form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* history = form.findChild<HistoryWiring*>();
    ASSERT_NE(history, nullptr);
    history->setReviewSeconds(0.05);
    const QRect area = form.screen()->availableGeometry();
    const float largest = form.fittingRatio(maxRatio(form.layout().base()));
    for (const float ratio : {1.0f, 1.3f, 2.0f, largest}) {
        for (const auto side : {Where::Left, Where::Middle, Where::Right}) {
            form.Resize(form.fittingRatio(ratio));
            QTest::qWait(20);
            const QSize frame = form.frameGeometry().size();
            const int x = side == Where::Left    ? area.left()
                          : side == Where::Right ? area.right() + 1 - frame.width()
                                                 : area.center().x() - frame.width() / 2;
            form.move(x, area.top() + 20);
            QTest::qWait(20);
            SCOPED_TRACE(QStringLiteral("ratio %1, main window at %2,%3 %4x%5")
                             .arg(form.layout().current().ratio)
                             .arg(form.frameGeometry().x())
                             .arg(form.frameGeometry().y())
                             .arg(frame.width())
                             .arg(frame.height())
                             .toStdString());

            // A game under way to look back on.
            RandomMake(fx.game);
            fx.click(0);
            while (fx.game.PlayState != PlayPhase::Ready) form.tick();
            history->openReview();
            FrmReview* review = history->reviewWindow();
            ASSERT_NE(review, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
            expectBeside(form, QStringLiteral("振り返り"), *review, review->frameGeometry());
            review->reject();
            QTest::qWait(20);

            history->openStats();
            // The counts come from the history's thread, which a busy machine may keep waiting.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return history->statsWindow() && history->statsWindow()->isVisible(); }, 60000));
            FrmStats* stats = history->statsWindow();
            expectBeside(form, QStringLiteral("成績"), *stats, stats->frameGeometry());
            stats->close();
            QTest::qWait(20);

            for (const MenuId id : {MenuId::DailyCalendar, MenuId::OpenCode}) {
                QRect shown;
                QTimer poll;
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    if (!d || !d->isVisible() || !shown.isNull()) return;
                    shown = d->frameGeometry();
                    expectBeside(form, d->windowTitle() + d->objectName(), *d, shown);
                    d->reject();
                });
                poll.start(20);
                form.action(id)->trigger();
                EXPECT_FALSE(shown.isNull());
            }
        }
    }
}

// A magnifier or a reader points at the pixels the board paints a cell in.
TEST(BoardAccessibility, CellsAreWhereTheScreenShowsThem) {
    Form1Fixture fx;
    fx.puzzle({{0, 1}, {27, TileFace}, {63, 11}});
    Form1& form = *fx.form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const qreal dpr = form.board()->devicePixelRatioF();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form.board());
    for (const float ratio : {1.0f, 1.3f, 2.0f}) {
        form.Resize(form.fittingRatio(ratio));
        form.move(30, 40);
        QTest::qWait(20);
        SCOPED_TRACE(QStringLiteral("ratio %1 on a screen of %2 pixels a pixel")
                         .arg(form.layout().current().ratio)
                         .arg(dpr)
                         .toStdString());
        const QPointF origin = QPointF(form.board()->mapToGlobal(QPoint(0, 0))) * dpr;
        for (const int cell : {0, 27, 63}) {
            const QRect painted = deviceCellRect(form, cell, dpr);
            const QRect told = board->child(cell)->rect();
            EXPECT_NEAR(told.left(), origin.x() + painted.left(), 1.0) << "cell " << cell;
            EXPECT_NEAR(told.top(), origin.y() + painted.top(), 1.0) << "cell " << cell;
            EXPECT_EQ(told.size(), painted.size()) << "cell " << cell;
            EXPECT_EQ(board->childAt(told.center().x(), told.center().y()), board->child(cell))
                << "cell " << cell;
        }
        const QRect whole = board->rect();
        EXPECT_NEAR(whole.left(), origin.x(), 1.0);
        EXPECT_NEAR(whole.width(), form.board()->width() * dpr, 1.0);
    }
}

int main(int argc, char** argv) {
    // A screen of 1280 x 1024 pixels; QT_SCALE_FACTOR, when set, scales it as a player would.
    QTemporaryDir dir;
    const QString config = dir.path() + QStringLiteral("/screen.json");
    {
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(R"({"screens":[{"name":"screen","x":0,"y":0,"width":1280,"height":1024}]})");
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    qputenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
