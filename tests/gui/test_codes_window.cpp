// SPDX-License-Identifier: MIT
// Board codes on the main window: the copy puts the board's code on the clipboard, the open
// takes one from a dialog that offers the clipboard's, and a bad one is named and changes nothing.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/AssistWiring.h"
#include "app/MainMenu.h"
#include "engine/BoardCode.h"
#include "engine/GameLink.h"
#include "form1_fixture.h"

using namespace tessaron;
using tessaron::testing::ComposedForm1Fixture;

namespace {

QAction* entry(Form1& f, const char* name) { return f.findChild<QAction*>(QString::fromLatin1(name)); }

// Answers the next modal window: the dialog gets `typed` (when given) and OK; a message box is
// read and closed.
void answerNext(QString* preset, const QString* typed, QString* message) {
    QTimer::singleShot(50, [=] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (message) *message = box->text();
            box->accept();
        } else if (auto* dlg = qobject_cast<QDialog*>(w)) {
            auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("code"));
            if (preset) *preset = edit->text();
            if (typed) edit->setText(*typed);
            dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        }
    });
}

// A window the flow under test should not have left open is closed, so that a fault fails the
// test instead of waiting for an answer; timers run in order, so this comes after the answers.
void closeStrayWindowsLater() {
    QTimer::singleShot(3000, [] {
        while (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
}

}  // namespace

TEST(CodesWindow, CopyThenOpenGivesTheSameBoardUntitled) {
    ComposedForm1Fixture f;
    f.form->show();
    QAction* copy = entry(*f.form, "MnuCopyCode");
    QAction* open = entry(*f.form, "MnuOpenCode");
    ASSERT_TRUE(copy && open);
    EXPECT_EQ(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    const auto entries = f.form->menu(MenuId::Game)->actions();
    EXPECT_EQ(entries.indexOf(copy), entries.indexOf(f.form->action(MenuId::Next)) + 1);
    QAction* copyGame = entry(*f.form, "MnuCopyGame");
    ASSERT_TRUE(copyGame);
    EXPECT_TRUE(copyGame->shortcut().isEmpty());
    EXPECT_EQ(entries.indexOf(copyGame), entries.indexOf(copy) + 1);
    EXPECT_EQ(entries.indexOf(open), entries.indexOf(copyGame) + 1);
    EXPECT_LT(entries.indexOf(open), entries.indexOf(f.form->action(MenuId::Save)));

    f.puzzle({{9, 5}, {11, 2}, {40, TileFace}}, 12);
    const auto cells = f.game.MissionBoard.cells;
    copy->trigger();
    const QString code = QGuiApplication::clipboard()->text();
    EXPECT_EQ(code.toStdString(), encodeBoardCode(cells));

    f.puzzle({{0, 1}});
    QString preset;
    answerNext(&preset, nullptr, nullptr);
    open->trigger();
    EXPECT_EQ(preset, code);
    EXPECT_EQ(f.game.MissionBoard.cells, cells);
    EXPECT_EQ(f.game.MissionBoard.best, 0);
    EXPECT_EQ(f.game.MissionBoard.holderName(), "無し");
    EXPECT_EQ(f.form->windowTitle(), "Tessaron - (無題)");
}

// A refused code keeps the dialog open with the text as typed and the reason, the character at
// fault selected; the player mends it there, and the mended code opens.
TEST(CodesWindow, ARefusedCodeStaysInTheDialogToBeMended) {
    ComposedForm1Fixture f;
    f.form->show();
    f.puzzle({{0, 1}, {5, TileFace}}, 3);
    const MissionRecord before = f.game.MissionBoard;
    QGuiApplication::clipboard()->setText(QStringLiteral("no code here"));
    std::array<int16_t, kCellCount> wanted = before.cells;
    wanted[20] = 6;
    const QString good = QString::fromStdString(encodeBoardCode(wanted));
    const QString cut = good.left(40);
    const QString mistyped = good.left(12) + QStringLiteral("\u3042") + good.mid(13);
    struct Seen {
        QString preset, afterCut, reasonCut, afterMistype, reasonMistype, selected;
        bool reasonShown = false, stillOpen = false;
    } seen;
    QTimer::singleShot(50, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("code"));
        auto* reason = dlg->findChild<QLabel*>(QStringLiteral("reason"));
        auto* ok = dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        seen.preset = edit->text();
        edit->setText(cut);
        ok->click();
        seen.stillOpen = QApplication::activeModalWidget() == dlg && dlg->isVisible();
        seen.afterCut = edit->text();
        seen.reasonShown = reason->isVisible();
        seen.reasonCut = reason->text();
        edit->setText(mistyped);
        ok->click();
        seen.afterMistype = edit->text();
        seen.reasonMistype = reason->text();
        seen.selected = edit->selectedText();
        edit->setText(good);
        ok->click();
    });
    closeStrayWindowsLater();
    entry(*f.form, "MnuOpenCode")->trigger();
    EXPECT_EQ(seen.preset, "");
    EXPECT_TRUE(seen.stillOpen);
    EXPECT_EQ(seen.afterCut, cut);
    EXPECT_TRUE(seen.reasonShown);
    EXPECT_TRUE(seen.reasonCut.contains(QStringLiteral("58"))) << seen.reasonCut.toStdString();
    EXPECT_EQ(seen.afterMistype, mistyped);
    EXPECT_TRUE(seen.reasonMistype.contains(QStringLiteral("13"))) << seen.reasonMistype.toStdString();
    EXPECT_EQ(seen.selected, QStringLiteral("\u3042"));
    EXPECT_EQ(f.game.MissionBoard.cells, wanted);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(CodesWindow, ACancelAfterARefusalChangesNothing) {
    ComposedForm1Fixture f;
    f.form->show();
    f.puzzle({{0, 1}, {5, TileFace}}, 3);
    const MissionRecord before = f.game.MissionBoard;
    QTimer::singleShot(50, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        dlg->findChild<QLineEdit*>(QStringLiteral("code"))->setText(QStringLiteral("1234"));
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        dlg->reject();
    });
    entry(*f.form, "MnuOpenCode")->trigger();
    EXPECT_EQ(f.game.MissionBoard, before);
}

// A code broken over lines by a chat, or grouped with spaces, is the same code; a wrapped code
// on the clipboard is offered on one line.
TEST(CodesWindow, WhiteSpaceInACodeIsNothing) {
    ComposedForm1Fixture f;
    f.form->show();
    f.puzzle({{9, 5}, {11, 2}, {40, TileFace}}, 12);
    const auto cells = f.game.MissionBoard.cells;
    const QString code = QString::fromStdString(encodeBoardCode(cells));
    QGuiApplication::clipboard()->setText(code.left(30) + QStringLiteral("\n") + code.mid(30));
    f.puzzle({{0, 1}});
    QString preset;
    answerNext(&preset, nullptr, nullptr);
    closeStrayWindowsLater();
    entry(*f.form, "MnuOpenCode")->trigger();
    EXPECT_EQ(preset, code.left(30) + QStringLiteral(" ") + code.mid(30));
    EXPECT_EQ(f.game.MissionBoard.cells, cells);

    f.puzzle({{0, 1}});
    QString grouped;
    for (int i = 0; i < code.size(); i += 4) grouped += code.mid(i, 4) + QStringLiteral(" ");
    answerNext(nullptr, &grouped, nullptr);
    closeStrayWindowsLater();
    entry(*f.form, "MnuOpenCode")->trigger();
    EXPECT_EQ(f.game.MissionBoard.cells, cells);
}

// The copy says it was done, in a line that goes by itself; during a game it says that the code
// is of the board the game began with.
TEST(CodesWindow, TheCopySaysSoAndOfWhichBoard) {
    ComposedForm1Fixture f;
    f.form->show();
    f.puzzle({{9, 5}, {11, 2}, {40, TileFace}}, 12);
    const auto cells = f.game.MissionBoard.cells;
    QAction* copy = entry(*f.form, "MnuCopyCode");
    copy->trigger();
    auto* notice = f.form->findChild<QLabel*>(QStringLiteral("notice"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("ｺｰﾄﾞをｺﾋﾟｰしました"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(f.form->rect().contains(notice->geometry()));

    f.form->pressCell(9);
    ASSERT_NE(f.game.ShowBoard.cells, cells);
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), encodeBoardCode(cells));
    EXPECT_TRUE(notice->text().contains(QStringLiteral("開始時の盤面"))) << notice->text().toStdString();
}

namespace {

// Runs the event loop until `done` holds; false when it never did.
template <typename F>
bool waitUntil(F done, int ms = 15000) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (done()) return true;
        QTest::qWait(10);
    }
    return done();
}

// Three pairs of tiles, each a chain of one collision, and the face.
void threePairs(ComposedForm1Fixture& f) {
    f.puzzle({{17, 1}, {18, 1}, {40, 2}, {48, 2}, {5, 2}, {13, 2}, {63, TileFace}});
}

}  // namespace

// A game copied from the menu opens in another window as the same game: its clicks play with
// the chain animation, no record, and the same board and score at the end; 戻す works on it.
TEST(CodesWindow, AGameLinkRoundTripsThroughTheMenus) {
    QString link;
    BoardCells afterFirst{}, afterBoth{};
    int32_t score = 0;
    {
        ComposedForm1Fixture f;
        f.form->show();
        threePairs(f);
        const auto start = f.game.MissionBoard.cells;
        f.click(17);
        ASSERT_TRUE(waitUntil([&] { return f.game.PlayState == PlayPhase::Ready; }));
        afterFirst = f.game.ShowBoard.cells;
        f.click(40);
        ASSERT_TRUE(waitUntil([&] { return f.game.PlayState == PlayPhase::Ready; }));
        afterBoth = f.game.ShowBoard.cells;
        score = f.game.CurScore;
        ASSERT_GT(score, 0);
        entry(*f.form, "MnuCopyGame")->trigger();
        link = QGuiApplication::clipboard()->text();
        EXPECT_EQ(link.toStdString(), encodeGameLink(start, {17, 40}));
        EXPECT_EQ(f.form->findChild<QLabel*>(QStringLiteral("notice"))->text(),
                  QStringLiteral("ｹﾞｰﾑをｺﾋﾟｰしました"));
    }
    ComposedForm1Fixture f;
    f.form->show();
    f.puzzle({{0, 1}});
    AssistWiring* assist = MainMenu::of(*f.form).assist;
    ASSERT_TRUE(assist);
    assist->setSolutionTickMs(10);
    QString preset;
    answerNext(&preset, nullptr, nullptr);
    closeStrayWindowsLater();
    entry(*f.form, "MnuOpenCode")->trigger();
    EXPECT_EQ(preset, link);
    EXPECT_TRUE(f.game.NoRecord);
    bool animated = false;
    ASSERT_TRUE(waitUntil([&] {
        animated = animated || f.game.PlayState == PlayPhase::Go;
        return !assist->assist().solution().running() && f.game.PlayState == PlayPhase::Ready;
    }));
    EXPECT_TRUE(animated);
    EXPECT_EQ(f.game.ShowBoard.cells, afterBoth);
    EXPECT_EQ(f.game.CurScore, score);
    EXPECT_TRUE(f.game.NoRecord);
    ASSERT_TRUE(f.game.menus.UndoPrevious);
    f.form->action(MenuId::UndoPrevious)->trigger();
    EXPECT_EQ(f.game.ShowBoard.cells, afterFirst);
}

// A link with a click the rules cannot play is named in the dialog with the click's number,
// and nothing changes; nor does a link with a mistyped click.
TEST(CodesWindow, AGameLinkWithABadClickIsRefused) {
    ComposedForm1Fixture f;
    f.form->show();
    threePairs(f);
    const auto cells = f.game.MissionBoard.cells;
    const std::string code = encodeBoardCode(cells);
    f.puzzle({{0, 1}, {5, TileFace}}, 3);
    const MissionRecord before = f.game.MissionBoard;
    const QString emptyClick =
        QString::fromStdString("tessaron:" + code + "." + encodeGameClicks(cells, {17, 0}));
    QString good = QString::fromStdString(encodeGameLink(cells, {17, 40}));
    QString mistyped = good;
    mistyped[mistyped.size() - 2] =
        mistyped[mistyped.size() - 2] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    QString reasonEmpty, reasonMistyped;
    QTimer::singleShot(50, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("code"));
        auto* reason = dlg->findChild<QLabel*>(QStringLiteral("reason"));
        auto* ok = dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        edit->setText(emptyClick);
        ok->click();
        reasonEmpty = reason->text();
        edit->setText(mistyped);
        ok->click();
        reasonMistyped = reason->text();
        dlg->reject();
    });
    closeStrayWindowsLater();
    entry(*f.form, "MnuOpenCode")->trigger();
    EXPECT_TRUE(reasonEmpty.contains(QStringLiteral("2手目"))) << reasonEmpty.toStdString();
    EXPECT_TRUE(reasonEmpty.contains(QStringLiteral("空きﾏｽ"))) << reasonEmpty.toStdString();
    EXPECT_TRUE(reasonMistyped.contains(QStringLiteral("手順"))) << reasonMistyped.toStdString();
    EXPECT_EQ(f.game.MissionBoard, before);
    EXPECT_FALSE(f.game.NoRecord);
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
