// SPDX-License-Identifier: MIT
// The newer windows in English, as a player reads them: one name per grade, the daily caption,
// a progress line that never leaves a word alone, a plot whose numbers stand clear of its
// points, and message boxes whose title bar has room for the title.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include "files/DailyResults.h"
#include "form1_fixture.h"
#include "forms/CodeTexts.h"
#include "forms/FrmReview.h"
#include "forms/FrmStats.h"
#include "forms/TitleRoom.h"

using namespace tessaron;
using tessaron::testing::Form1Fixture;

namespace {

history::Progress sampleProgress() {
    history::Progress p;
    const char* grades[] = {"入門", "初級", "中級", "上級"};
    for (int g = 0; g < 4; ++g) {
        history::MissionProgress m;
        m.info = {std::to_string(g + 1) + "-" + grades[g] + "-01.tsm", grades[g], 31};
        m.played = 1;
        m.best = 20;
        p.missions.push_back(m);
        p.grades.push_back({grades[g], g, 10});
    }
    p.random.played = 3;
    p.random.best = 134;
    history::ScoreSeries series(3, 134);
    for (int32_t score : {134, 20, 75}) series.add(score);
    p.random.bins = series.bins();
    p.random.series = series.series();
    return p;
}

// The lines a rich-text label breaks into at `width`.
QStringList linesAt(const QString& html, const QFont& font, int width) {
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    doc.setTextWidth(width);
    (void)doc.documentLayout()->documentSize();  // lays the text out
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            out << b.text().mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    return out;
}

}  // namespace

TEST(EnglishWindows, TheDailyCaptionNamesItsGradeInEnglish) {
    Form1Fixture fx;
    DailySession s;
    OpenDailyPuzzle(fx.game, s, makeDailyPuzzle({2027, 1, 4}), true);
    EXPECT_EQ(fx.form->windowTitle(), QStringLiteral("Tessaron - 2027-01-04 入門"));
    fx.form->setEnglish(true);
    EXPECT_EQ(fx.form->windowTitle(), QStringLiteral("Tessaron - 2027-01-04 Beginner"));
    // The logic still knows its own puzzle by the designed caption.
    EXPECT_TRUE(DailySessionOn(fx.game, s));
    fx.form->setEnglish(false);
    EXPECT_EQ(fx.form->windowTitle(), QStringLiteral("Tessaron - 2027-01-04 入門"));
}

TEST(EnglishWindows, ProgressNamesTheGradesAsEverywhereAndBreaksBetweenThem) {
    Form1Fixture fx;
    fx.form->setEnglish(true);
    auto* stats = new FrmStats(fx.form.get());
    stats->show(sampleProgress(), true);
    const char* names[] = {"Beginner", "Elementary", "Intermediate", "Advanced"};
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(stats->missions()->item(g, 1)->text(), names[g]);
        EXPECT_TRUE(stats->grades()->text().contains(QStringLiteral("%1: %2/10 solved").arg(names[g]).arg(g)))
            << stats->grades()->text().toStdString();
    }
    // However narrow the window (down to one grade a line), a line holds whole grades.
    const int widest =
        QFontMetrics(stats->grades()->font()).horizontalAdvance(QStringLiteral("Intermediate: 2/10 solved")) +
        8;
    for (int width = widest; width <= 900; width += 7)
        for (const QString& line : linesAt(stats->grades()->text(), stats->grades()->font(), width))
            EXPECT_TRUE(line.endsWith(QStringLiteral("solved")) || line.isEmpty())
                << width << ": \"" << line.toStdString() << "\"";
    stats->close();
}

// Before any Random game the plot says what will be drawn there, as a sentence reads.
TEST(EnglishWindows, TheEmptyPlotSaysWhatWillBeDrawn) {
    Form1Fixture fx;
    fx.form->setEnglish(true);
    EXPECT_EQ(
        QCoreApplication::translate("FrmStats", "ﾗﾝﾀﾞﾑのゲームを終えると、ここに得点のグラフが出ます。"),
        QStringLiteral("Your Random games’ scores are drawn here once you have finished one."));
}

// The top score's number beside the axis and the first game's point (the best one here) do not
// touch: in the painted plot a column of background stands between them.
TEST(EnglishWindows, ThePlotsNumbersStandClearOfItsPoints) {
    Form1Fixture fx;
    ScoreCharts charts;
    history::RandomProgress random;
    random.played = 4;
    random.best = 134;
    history::ScoreSeries series(random.played, random.best);
    for (int32_t score : {134, 20, 75, 40}) series.add(score);
    random.bins = series.bins();
    random.series = series.series();
    charts.setScores(random);
    charts.resize(640, 320);
    QImage image(charts.size(), QImage::Format_RGB32);
    charts.render(&image);
    const int line = charts.fontMetrics().height();
    const auto isPoint = [](QRgb c) { return qBlue(c) - qRed(c) > 40 && qBlue(c) > 150; };
    const auto isInk = [](QRgb c) { return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110; };
    // The trend panel is the right half; its first point is the leftmost point-coloured pixel.
    int pointX = image.width(), pointY = -1;
    for (int x = image.width() / 2; x < image.width() && pointY < 0; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (isPoint(image.pixel(x, y))) {
                pointX = x;
                pointY = y;
                break;
            }
    ASSERT_GE(pointY, 0);
    int inkX = -1;
    for (int y = std::max(0, pointY - line); y < std::min(image.height(), pointY + line); ++y)
        for (int x = image.width() / 2; x < pointX; ++x)
            if (isInk(image.pixel(x, y))) inkX = std::max(inkX, x);
    ASSERT_GE(inkX, 0) << "the top score's number is drawn beside the point";
    EXPECT_GE(pointX - inkX, 3) << "number ends at " << inkX << ", point starts at " << pointX;
}

TEST(EnglishWindows, AMessageBoxHasRoomForItsTitle) {
    Form1Fixture fx;
    fx.form->setEnglish(true);
    fx.form->show();
    int width = 0, room = 0;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        text = box->text();
        width = box->width();
        room = titleBarRoom(box->windowTitle(), box->font());
        box->accept();
    });
    showCodeProblem(fx.form.get(), CodeProblem{CodeProblem::Kind::Empty});
    EXPECT_EQ(text, QStringLiteral("There is no code"));
    EXPECT_GE(width, room);
    EXPECT_GE(room, QFontMetrics(fx.form->font()).horizontalAdvance(QStringLiteral("Tessaron")) +
                        6 * QFontMetrics(fx.form->font()).height());
}

// A cell has one name: the review's rows, the board's accessible cells and the command line's
// review (cellPlaceName) say the same, in either language.
TEST(EnglishWindows, TheReviewNamesCellsAsTheBoardDoes) {
    Form1Fixture fx;
    fx.puzzle({{9, 5}, {11, 2}, {55, 1}, {40, TileFace}});
    history::GameRecord game;
    game.start = fx.game.MissionBoard.cells;
    game.clicks = {{55, 0}, {9, 1}};
    for (bool english : {false, true}) {
        fx.form->setEnglish(english);
        FrmReview review(*fx.form, game, {}, 0.1);
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(fx.form->board());
        for (int row = 0; row < 2; ++row) {
            const int cell = game.clicks[row].cell;
            const QString place = QString::fromStdString(cellPlaceName(cell, english));
            EXPECT_EQ(review.table()->item(row, 1)->text(), place);
            EXPECT_TRUE(board->child(cell)->text(QAccessible::Name).endsWith(place))
                << board->child(cell)->text(QAccessible::Name).toStdString();
        }
    }
    EXPECT_EQ(cellPlaceName(55, true), "row 7, column 8");
    EXPECT_EQ(cellPlaceName(55, false), "7行 8列");
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
