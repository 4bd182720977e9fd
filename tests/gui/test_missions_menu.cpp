// SPDX-License-Identifier: MIT
// The missions entry and "次の問題" on the main window: the first use copies the pack into the
// player's data folder and opens the chooser there; the next-puzzle entry follows the current file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "app/MainMenu.h"
#include "app/MissionsWiring.h"
#include "files/FileCommands.h"
#include "files/PuzzleRecord.h"
#include "form1_fixture.h"
#include "forms/FrmFile.h"

using namespace tessaron;
using namespace tessaron::testing;
namespace fs = std::filesystem;

namespace {

void writePuzzle(const fs::path& p, int faceCell) {
    MissionRecord r;
    r.cells[faceCell] = TileFace;
    r.cells[0] = r.cells[1] = 1;
    ASSERT_EQ(writeRecord(p.string(), r), "");
}

}  // namespace

TEST(MissionsWiring, NextPuzzleFollowsTheCurrentFile) {
    QTemporaryDir tmp;
    const fs::path dir = tmp.path().toStdString();
    writePuzzle(dir / "1-a.tsm", 20);
    writePuzzle(dir / "2-b.tsm", 30);
    ComposedForm1Fixture fx;
    EXPECT_FALSE(fx.form->action(MenuId::Next)->isEnabled());  // no current file
    ASSERT_TRUE(CommandOpen(fx.game, (dir / "1-a.tsm").string()));
    EXPECT_TRUE(fx.form->action(MenuId::Next)->isEnabled());
    fx.form->action(MenuId::Next)->trigger();
    EXPECT_EQ(fx.game.Caption, "Tessaron - 2-b.tsm");
    EXPECT_EQ(fx.game.ShowBoard.cells[30], TileFace);
    EXPECT_FALSE(fx.form->action(MenuId::Next)->isEnabled());  // the last one
    // A puzzle that turns up later is seen when the menu opens.
    writePuzzle(dir / "3-c.tsm", 40);
    emit fx.form->menu(MenuId::Game)->aboutToShow();
    EXPECT_TRUE(fx.form->action(MenuId::Next)->isEnabled());
}

TEST(MissionsWiring, FirstUseCopiesThePackAndOpensTheChooserThere) {
    QTemporaryDir tmp;
    const fs::path root = tmp.path().toStdString();
    const fs::path shipped = root / "share" / "missions", home = root / "data";
    fs::create_directories(shipped);
    writePuzzle(shipped / "1-入門-01.tsm", 20);
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.string()));
    const QString oldCwd = QDir::currentPath();

    ComposedForm1Fixture fx;
    fx.form->setAppPath(QString::fromStdString((root / "share").string()));
    QString folderSeen;
    QTimer::singleShot(0, [&] {
        if (QWidget* chooser = QApplication::activeModalWidget()) {
            folderSeen = QDir::currentPath();
            chooser->close();
        }
    });
    fx.form->action(MenuId::Missions)->trigger();
    const fs::path player = home / "Tessaron" / "missions";
    EXPECT_EQ(playerMissionsFolder().toStdString(), player.string());
    EXPECT_TRUE(fs::exists(player / "1-入門-01.tsm"));
    EXPECT_EQ(folderSeen.toStdString(), player.string());

    QDir::setCurrent(oldCwd);
    if (oldHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldHome);
}

// A disk that is full during the first use: one message for the whole pack, then the chooser
// as usual; the next use, with room again, copies what is missing and says nothing.
TEST(MissionsWiring, ACopyWithoutRoomSaysSoOnceAndTheNextUseFillsTheGaps) {
    QTemporaryDir tmp;
    const fs::path root = tmp.path().toStdString();
    const fs::path shipped = root / "share" / "missions", home = root / "data";
    fs::create_directories(shipped);
    for (int i = 1; i <= 5; ++i) writePuzzle(shipped / ("1-入門-0" + std::to_string(i) + ".tsm"), 20 + i);
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.string()));
    const QString oldCwd = QDir::currentPath();

    ComposedForm1Fixture fx;
    fx.form->setAppPath(QString::fromStdString((root / "share").string()));
    QStringList seen;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        seen << (box ? box->text() : QStringLiteral("chooser"));
        modal->close();
    });
    closer.start(10);
    const auto trigger = [&](rlim_t room) {
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit was{};
        ::getrlimit(RLIMIT_FSIZE, &was);
        rlimit limited = was;
        if (room < was.rlim_cur) limited.rlim_cur = room;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        fx.form->action(MenuId::Missions)->trigger();
        ::setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, oldHandler);
    };
    trigger(100);
    EXPECT_EQ(seen, QStringList({QStringLiteral("ﾌｧｲﾙに書き込めません"), QStringLiteral("chooser")}));
    const fs::path player = home / "Tessaron" / "missions";
    EXPECT_TRUE(fs::is_empty(player));

    seen.clear();
    trigger(RLIM_INFINITY);
    EXPECT_EQ(seen, QStringList({QStringLiteral("chooser")}));
    MissionRecord back;
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(readRecord((player / ("1-入門-0" + std::to_string(i) + ".tsm")).string(), back), "");

    QDir::setCurrent(oldCwd);
    if (oldHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldHome);
}

// The shipped pack in a folder of its own, and the player's copy under XDG_DATA_HOME.
struct PackFixture {
    QTemporaryDir tmp;
    fs::path root = tmp.path().toStdString();
    fs::path shipped = root / "share" / "missions", player = root / "data" / "Tessaron" / "missions";
    QByteArray oldHome = qgetenv("XDG_DATA_HOME");

    PackFixture() {
        fs::create_directories(shipped);
        fs::create_directories(player);
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
        for (auto [name, face] : {std::pair{"1-入門-01.tsm", 20}, std::pair{"1-入門-02.tsm", 30}}) {
            writePuzzle(shipped / name, face);
            writePuzzle(player / name, face);
        }
        std::ofstream(shipped / "manifest.tsv")
            << "# file\tgrade\tbest\tgreedy\tstates\n"
               "1-入門-01.tsm\t入門\t31\t1\t5\n1-入門-02.tsm\t入門\t7\t1\t5\n";
    }
    ~PackFixture() {
        if (oldHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldHome);
    }
};

QLabel* targetLabel(Form1& form) { return form.board()->findChild<QLabel*>(QStringLiteral("LblTarget")); }

// Answers the message box that `act` opens, and gives its text.
template <typename F>
QString boxText(F act) {
    QString text;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    act();
    return text;
}

TEST(MissionsMenu, AShippedMissionShowsItsProvedBestBesideTheLabels) {
    PackFixture pack;
    ComposedForm1Fixture fx;
    fx.form->setAppPath(QString::fromStdString((pack.root / "share").string()));
    fx.form->show();
    QLabel* target = targetLabel(*fx.form);
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->isVisible());

    ASSERT_TRUE(CommandOpen(fx.game, (pack.player / "1-入門-01.tsm").string()));
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->text(), QStringLiteral("目標 3100"));
    EXPECT_EQ(fx.form->highScoreLabel()->text(), QStringLiteral("0"))
        << "the designed labels stay as they are";
    EXPECT_EQ(fx.form->label(0)->text(), QStringLiteral("HIGH:"));
    // On the high score's line, clear of every designed label.
    for (int l = 0; l < kLabelCount; ++l)
        EXPECT_FALSE(target->geometry().intersects(fx.form->label(l)->geometry())) << l;
    EXPECT_TRUE(fx.form->board()->rect().contains(target->geometry()));

    fx.form->setEnglish(true);
    EXPECT_EQ(target->text(), QStringLiteral("Target 3100"));
    fx.form->setEnglish(false);

    fx.form->action(MenuId::Next)->trigger();
    EXPECT_EQ(target->text(), QStringLiteral("目標 700"));
    // Painted over in the editor, it is no longer the mission; a random board has none either.
    fx.game.MissionBoard.cells[40] = 2;
    MissionMake(fx.game);
    EXPECT_FALSE(target->isVisible());
    RandomMake(fx.game);
    EXPECT_FALSE(target->isVisible());
}

TEST(MissionsMenu, AfterTheLastMissionNextSaysThePackIsDone) {
    PackFixture pack;
    ComposedForm1Fixture fx;
    fx.form->setAppPath(QString::fromStdString((pack.root / "share").string()));
    ASSERT_TRUE(CommandOpen(fx.game, (pack.player / "1-入門-02.tsm").string()));
    EXPECT_TRUE(fx.form->action(MenuId::Next)->isEnabled());
    const MissionRecord before = fx.game.MissionBoard;
    EXPECT_EQ(boxText([&] { fx.form->action(MenuId::Next)->trigger(); }),
              QStringLiteral("ﾐｯｼｮﾝはこれで全部です"));
    EXPECT_EQ(fx.game.MissionBoard.cells, before.cells);
    EXPECT_EQ(fx.game.Caption, "Tessaron - 1-入門-02.tsm");

    // The last puzzle of any other folder still greys the entry out, as before.
    QTemporaryDir other;
    const fs::path dir = other.path().toStdString();
    writePuzzle(dir / "z.tsm", 20);
    ASSERT_TRUE(CommandOpen(fx.game, (dir / "z.tsm").string()));
    EXPECT_FALSE(fx.form->action(MenuId::Next)->isEnabled());
}

// "開く..." with no current file lists the folder the program was started in, with both
// choosers, and writes nothing on a fresh profile: the missions are ﾐｯｼｮﾝ...'s. Into another
// folder, Escape, and the next "開く..." opens there; the common dialog then opens there too.
TEST(MissionsWiring, OpenListsTheCurrentFolderAndWritesNothingAndACancelKeepsTheMove) {
    QTemporaryDir tmp;
    const fs::path root = tmp.path().toStdString();
    const fs::path shipped = root / "share" / "missions", home = root / "data", start = root / "start";
    fs::create_directories(shipped);
    fs::create_directories(start / "sub");
    writePuzzle(shipped / "1-入門-01.tsm", 20);
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.string()));
    const QString oldCwd = QDir::currentPath();
    const QString here = QString::fromStdString(start.string());
    const QString sub = QString::fromStdString((start / "sub").string());

    // What the next chooser lists, and where the current folder is while it shows; `act` answers it.
    const auto openWith = [](Form1& form, std::function<void(QWidget*)> act) {
        QString listed, current;
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            current = QDir::currentPath();
            if (auto* own = qobject_cast<FrmFile*>(w))
                listed = QString::fromStdString(own->chooser().folder());
            if (auto* common = qobject_cast<QFileDialog*>(w)) listed = common->directory().absolutePath();
            act(w);
        });
        form.action(MenuId::Open)->trigger();
        return std::make_pair(listed, current);
    };
    const auto escape = [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); };

    for (int dialog : {0, 1}) {
        SCOPED_TRACE(dialog);
        QDir::setCurrent(here);
        ComposedForm1Fixture fx;
        fx.form->setAppPath(QString::fromStdString((root / "share").string()));
        (dialog == 1 ? fx.form->action(MenuId::DialogCommon) : fx.form->action(MenuId::DialogCustom))
            ->trigger();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(openWith(*fx.form, escape), std::make_pair(here, here));
            EXPECT_EQ(QDir::currentPath(), here);
        }
        EXPECT_FALSE(fs::exists(home)) << "nothing written on a fresh profile";
        if (dialog == 1) continue;
        const auto down = [&](QWidget* w) {
            auto* own = qobject_cast<FrmFile*>(w);
            const auto items =
                own->DirDirectory->findItems(QStringLiteral("sub"), Qt::MatchExactly | Qt::MatchRecursive);
            EXPECT_EQ(items.size(), 1);
            if (items.size() == 1) emit own->DirDirectory->itemDoubleClicked(items.first(), 0);
            QTest::keyClick(own->DirDirectory, Qt::Key_Escape);
        };
        EXPECT_EQ(openWith(*fx.form, down), std::make_pair(here, here));
        EXPECT_EQ(QDir::currentPath(), sub);
        EXPECT_EQ(openWith(*fx.form, escape), std::make_pair(sub, sub));
        fx.form->action(MenuId::DialogCommon)->trigger();
        EXPECT_EQ(openWith(*fx.form, escape), std::make_pair(sub, sub));
        EXPECT_EQ(fx.game.FileRequest.path, "");
        EXPECT_FALSE(fs::exists(home));
    }

    QDir::setCurrent(oldCwd);
    if (oldHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldHome);
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
