// SPDX-License-Identifier: MIT
// The shell on a real main window, headless: start-up with the settings applied, both exits
// saving once, the version and help windows, typed hand-off keys, the INI store and the
// single-copy channel.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cstring>
#include <fstream>

#include "app/MainMenu.h"
#include "app/PrebuiltTitleArt.h"
#include "app/ShellWiring.h"
#include "engine/BoardCode.h"
#include "forms/Form1.h"
#include "forms/FrmTitle.h"
#include "forms/HelpViewer.h"
#include "platform/QtSettingsStore.h"
#include "platform/SingleInstance.h"
#include "shell/KeyBuffer.h"
#include "support/MemorySettingsStore.h"
#include "support/NoTools.h"

using namespace tessaron;

namespace {

using Log = std::vector<std::string>;

// Channels and store writing into one log, so their order can be seen.
class LoggedChannels final : public SoundChannels {
public:
    explicit LoggedChannels(Log& log) : log_(log) {}
    void setWait(int, bool) override {}
    void setFileName(int, const std::string&) override {}
    void command(int ch, const std::string& word) override {
        if (word == "CLOSE") log_.push_back(std::to_string(ch) + " CLOSE");
    }
    void refresh(int) override {}

private:
    Log& log_;
};

class LoggedStore final : public SettingsStore {
public:
    explicit LoggedStore(Log& log) : log_(log) {}
    MemorySettingsStore mem;
    std::optional<std::string> get(const std::string& k) override { return mem.get(k); }
    void set(const std::string& k, const std::string& t) override { mem.set(k, t); }
    void flush() override { log_.push_back("saved"); }

private:
    Log& log_;
};

const QString kSourceData = QStringLiteral(TESSARON_SOURCE_DIR "/data");

struct Shell {
    QTemporaryDir tmp;
    Log log;
    Game game;
    LoggedChannels sound{log};
    LoggedStore store{log};
    NoTools tools;
    std::unique_ptr<Form1> form;
    std::unique_ptr<ShellWiring> shell;
    int ended = 0;

    explicit Shell(std::map<std::string, std::string> stored = {}) {
        store.mem.values = std::move(stored);
        form = std::make_unique<Form1>(game, sound);
        ShellPlaces places;
        places.appPath = tmp.path() + "/bin";
        places.dataFolder = kSourceData;
        places.helpFile = kSourceData + "/help/Tessaron.html";
        places.icons.program = (kSourceData + "/icons/tessaron.svg").toStdString();
        form->setAppPath(places.dataFolder);
        shell = std::make_unique<ShellWiring>(*form, store, tools, places);
        shell->desktopPlaces = [this] {
            return DesktopPlaces{(tmp.path() + "/share").toStdString(),
                                 (tmp.path() + "/config").toStdString()};
        };
        shell->endProgram = [this] { ++ended; };
    }
    void start(const std::string& commandLine = "") {
        shell->progInit(commandLine);
        form->show();
    }
    QString desktopEntry() const { return tmp.path() + "/share/applications/tessaron-mission.desktop"; }
    // The association is written once the window has been painted.
    bool linked() {
        return QTest::qWaitFor([this] { return QFile::exists(desktopEntry()); }, 3000);
    }
    std::string stored(const std::string& key) { return store.mem.values[key]; }
};

std::string writePuzzle(const QString& dir, const char* name) {
    const std::string path = (dir + "/" + name).toStdString();
    std::ofstream out(path, std::ios::binary);
    for (int c = 0; c < kCellCount; ++c) out.put(c == 9 ? 5 : 16).put(0);
    out.write("\x0c\0\0\0", 4);
    out << std::string(32, ' ');
    return path;
}

}  // namespace

TEST(ShellStart, EmptyStoreStartsWithTheDefaultsAppliedAndTheAssociationWritten) {
    Shell s;
    s.start();
    Form1& f = *s.form;
    EXPECT_EQ(f.windowTitle(), "Tessaron - (無題)");
    EXPECT_EQ(s.game.PlayState, PlayPhase::Ready);
    EXPECT_TRUE(f.action(MenuId::SoundOff)->isChecked());
    EXPECT_FALSE(f.action(MenuId::SoundOn)->isChecked());
    EXPECT_TRUE(f.action(MenuId::SpeedNormal)->isChecked());
    EXPECT_EQ(f.timer()->interval(), 150);
    EXPECT_TRUE(f.action(MenuId::FacePIM)->isChecked());
    EXPECT_TRUE(f.action(MenuId::DialogCustom)->isChecked());
    EXPECT_FLOAT_EQ(s.game.AppSetting.ResizeRatio, 1.3f);
    EXPECT_EQ(f.pos(), QPoint(44, 23));  // 660, 345 twips
    EXPECT_TRUE(s.linked());
    EXPECT_TRUE(QFile::exists(s.tmp.path() + "/share/icons/hicolor/scalable/apps/tessaron-mission.svg"));
    EXPECT_TRUE(QFile::exists(s.tmp.path() + "/config/mimeapps.list"));

    f.close();
    EXPECT_EQ(s.stored("Link"), "1");
    EXPECT_EQ(s.stored("ProgramPath"), (s.tmp.path() + "/bin").toStdString());
    EXPECT_EQ(s.stored("Left"), "660");
    EXPECT_EQ(s.stored("Top"), "345");
    EXPECT_EQ(s.stored("Language"), "Japanese");
    EXPECT_EQ(s.store.mem.values.size(), 34u);  // every designed key and the language
}

TEST(ShellStart, StoredValuesRunAsStoredAndALostWindowComesBack) {
    Shell s({{"Interval", "201"},
             {"Sound", "-1"},
             {"Face", "0"},
             {"Left", "32000"},
             {"Top", "-32000"},
             {"Link", "1"},
             {"ProgramPath", "/elsewhere"}});
    s.start();
    Form1& f = *s.form;
    EXPECT_EQ(f.timer()->interval(), 201);
    EXPECT_TRUE(f.action(MenuId::SpeedSlow)->isChecked());
    EXPECT_TRUE(f.action(MenuId::SoundOn)->isChecked());
    EXPECT_TRUE(f.action(MenuId::FaceRUK)->isChecked());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(f.frameGeometry().topLeft())) << f.pos().x() << "," << f.pos().y();
    EXPECT_TRUE(s.linked());  // moved
}

TEST(ShellStart, TheAssociationWaitsForTheFirstPictureAndItsLinkIsKeptAtOnce) {
    Shell s;
    s.shell->progInit("");
    EXPECT_FALSE(QFile::exists(s.desktopEntry()));  // nothing of it on the way to the window
    EXPECT_EQ(s.store.mem.values.count("Link"), 0u);
    s.form->show();
    ASSERT_TRUE(s.linked());
    // Stored while the game runs, so a crash or a kill later does not mean writing it again.
    EXPECT_EQ(s.stored("Link"), "1");
    EXPECT_EQ(s.stored("ProgramPath"), (s.tmp.path() + "/bin").toStdString());
    EXPECT_EQ(s.log, (Log{"saved"}));

    // A window closed before it was ever painted still leaves the association behind.
    Shell quick;
    quick.shell->progInit("");
    quick.form->close();
    EXPECT_TRUE(QFile::exists(quick.desktopEntry()));
    EXPECT_EQ(quick.stored("Link"), "1");
    EXPECT_EQ(quick.log, (Log{"0 CLOSE", "1 CLOSE", "2 CLOSE", "saved"}));  // saved once, at the exit
}

// A ratio stored on a larger screen (or by a maximised window) and a place off the screen's
// edge: the window comes up at the largest ratio that fits, wholly on the screen.
TEST(ShellStart, AStoredRatioOrPlaceThatWouldNotFitIsBroughtBack) {
    Shell s({{"ResizeRatio", "8"}, {"Left", "-60"}, {"Top", "-60"}});
    s.start();
    Form1& f = *s.form;
    EXPECT_LT(s.game.AppSetting.ResizeRatio, 8.0f);
    // Before the desktop has framed the window, room is kept for a title bar.
    EXPECT_NEAR(s.game.AppSetting.ResizeRatio, f.fittingRatio(8.0f), 0.2f);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(f.height(), avail.height());
    EXPECT_GE(f.pos().x(), avail.left());
    EXPECT_GE(f.pos().y(), avail.top());
}

// On Wayland a window cannot know its place: the last good stored one is kept.
TEST(ShellStart, APlaceThePlatformCannotReportIsNotStored) {
    EXPECT_FALSE(platformReportsWindowPlace("wayland"));
    EXPECT_FALSE(platformReportsWindowPlace("wayland-egl"));
    EXPECT_TRUE(platformReportsWindowPlace("xcb"));
    EXPECT_TRUE(platformReportsWindowPlace("offscreen"));

    Shell s({{"Left", "1200"}, {"Top", "900"}});
    s.shell->windowPlaceKnown = [] { return false; };
    s.start();
    s.form->move(-3, -30);  // what a frame's offset reads as there
    s.form->close();
    EXPECT_EQ(s.stored("Left"), "1200");
    EXPECT_EQ(s.stored("Top"), "900");

    Shell x11({{"Left", "1200"}, {"Top", "900"}});
    x11.start();
    x11.form->move(100, 60);
    x11.form->close();
    EXPECT_EQ(x11.stored("Left"), "1500");
    EXPECT_EQ(x11.stored("Top"), "900");
}

TEST(ShellStart, CommandLineFileOpensAndAnUnreadableOneStillEndsReady) {
    Shell s;
    const std::string p = writePuzzle(s.tmp.path(), "p1.tsm");
    s.start("\"" + p + "\"");
    EXPECT_EQ(s.form->windowTitle(), "Tessaron - p1.tsm");
    EXPECT_EQ(s.game.Mode, GameMode::Mission);

    Shell t;
    t.start((t.tmp.path() + "/missing.tsm").toStdString());
    EXPECT_EQ(t.game.PlayState, PlayPhase::Ready);
    EXPECT_EQ(t.form->windowTitle(), "Tessaron - (無題)");
    // The menus of a plain start, not the window definition's.
    EXPECT_FALSE(t.form->action(MenuId::OverSave)->isEnabled());
    EXPECT_FALSE(t.form->action(MenuId::UndoPrevious)->isEnabled());
    EXPECT_FALSE(t.form->action(MenuId::Undo)->isEnabled());
}

TEST(ShellExit, ClosingSendsCloseThenSavesOnceAndTheEndCommandSavesAndEndsAtOnce) {
    Shell s;
    s.start();
    s.log.clear();
    s.form->close();
    s.form->action(MenuId::End)->trigger();  // a later end finds the settings written already
    EXPECT_EQ(s.log, (Log{"0 CLOSE", "1 CLOSE", "2 CLOSE", "saved"}));
    EXPECT_EQ(s.ended, 2);

    Shell e;
    e.start();
    e.log.clear();
    e.form->action(MenuId::End)->trigger();
    EXPECT_EQ(e.log, (Log{"saved"}));
    EXPECT_EQ(e.ended, 1);
    EXPECT_TRUE(e.form->isVisible());  // no window-close steps
}

// The picture's client area inside the drawn border: its colours at the edge, the logo within.
void expectTitlePicture(FrmTitle& title, int clientHeight) {
    const QRect client = title.contentsRect();
    EXPECT_EQ(client.size(), QSize(242, clientHeight));
    EXPECT_EQ(title.size(), client.size() + QSize(2 * FrmTitle::kBorder, 2 * FrmTitle::kBorder));
    const QImage shot = title.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = shot.devicePixelRatio();
    const auto at = [&](int x, int y) { return QColor(shot.pixel(QPoint(x, y) * dpr)); };
    EXPECT_EQ(at(0, 0), QColor(0xdf, 0xdf, 0xdf));
    EXPECT_EQ(at(1, 1), QColor(Qt::white));
    EXPECT_EQ(at(title.width() - 1, title.height() - 1), QColor(Qt::black));
    EXPECT_EQ(at(title.width() - 2, title.height() / 2), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(at(2, title.height() / 2), QColor(0xc0, 0xc0, 0xc0));
    int coloured = 0;
    for (int y = client.top(); y < client.top() + 109; ++y)
        for (int x = client.left(); x <= client.right(); ++x)
            if (at(x, y).saturation() > 100) ++coloured;
    EXPECT_GT(coloured, 2000) << "the logo and its star burst";
}

TEST(ShellWindows, VersionWindowShowsTheCloseButtonAndTheStartUpTitleDoesNot) {
    FrmTitle startUp(FrmTitle::kStartHeight);
    EXPECT_FALSE(startUp.painted());
    // Returns only once the picture is on the screen: the start-up that follows runs without
    // an event loop.
    startUp.showPainted();
    EXPECT_TRUE(startUp.painted());
    EXPECT_FALSE(startUp.cmdOK->isVisible());
    EXPECT_TRUE(startUp.windowFlags() & Qt::FramelessWindowHint);
    expectTitlePicture(startUp, 133);

    Shell s;
    s.start();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* title = qobject_cast<FrmTitle*>(QApplication::activeModalWidget());
        ASSERT_NE(title, nullptr);
        seen = true;
        expectTitlePicture(*title, 204);
        EXPECT_TRUE(title->cmdOK->isVisible());
        EXPECT_EQ(title->cmdOK->text(), "閉じる");
        EXPECT_TRUE(title->rect().contains(title->cmdOK->geometry()));
        QTest::mouseClick(title->cmdOK, Qt::LeftButton);
    });
    s.form->action(MenuId::About)->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The start shows the artwork drawn when the program was built; it must be the one the
// title draws, and a title takes it only where it fits (density 1, the artwork's size).
TEST(ShellWindows, TheStartUpTitleShowsTheArtworkDrawnAtBuildTime) {
    EXPECT_EQ(prebuiltTitleArt(), FrmTitle::renderArtwork(1.0).convertToFormat(QImage::Format_RGB32));

    FrmTitle drawn(FrmTitle::kStartHeight);
    if (drawn.devicePixelRatioF() != 1.0) GTEST_SKIP() << "the screen is not at density 1";
    const auto artAt = [](FrmTitle& title) {
        const QImage shot = title.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return QColor(shot.pixel(title.contentsRect().topLeft() + QPoint(5, 5)));
    };
    const QColor drawnColour = artAt(drawn);

    QImage marked(FrmTitle::renderArtwork(1.0).size(), QImage::Format_RGB32);
    marked.fill(QColor(0, 200, 0));
    FrmTitle::usePrebuiltArtwork(marked);
    FrmTitle prebuilt(FrmTitle::kStartHeight);
    FrmTitle version(FrmTitle::kVersionHeight);
    FrmTitle::usePrebuiltArtwork(marked.scaled(marked.size() / 2));
    FrmTitle wrongSize(FrmTitle::kStartHeight);
    FrmTitle::usePrebuiltArtwork(QImage());

    EXPECT_EQ(artAt(prebuilt), QColor(0, 200, 0));
    EXPECT_EQ(artAt(version), QColor(0, 200, 0));
    EXPECT_EQ(artAt(wrongSize), drawnColour);
    expectTitlePicture(wrongSize, 133);
}

TEST(ShellWindows, HelpOpensOnItsContentsFromTheMenuAndOnF1) {
    Shell s;
    s.start();
    s.form->action(MenuId::HelpIndex)->trigger();
    HelpViewer* help = s.shell->helpViewer();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->browser()->documentTitle(), "Tessaron ヘルプ");
    help->close();

    QApplication::setActiveWindow(s.form.get());
    QTest::keyClick(s.form.get(), Qt::Key_F1);
    EXPECT_TRUE(help->isVisible());

    // Escape closes it from the page, and so does its button.
    QApplication::setActiveWindow(help);
    help->browser()->setFocus();
    QTest::keyClick(help->browser(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    s.form->action(MenuId::HelpIndex)->trigger();
    ASSERT_TRUE(help->isVisible());
    ASSERT_NE(help->closeButton(), nullptr);
    EXPECT_EQ(help->closeButton()->text(), QStringLiteral("閉じる"));
    EXPECT_TRUE(help->closeButton()->isVisibleTo(help));
    help->closeButton()->click();
    EXPECT_FALSE(help->isVisible());
}

// A tessaron: link at start, and handed over as a second start hands it: the board of the code,
// untitled; a refused link says what is wrong and leaves the board as it was.
TEST(ShellStart, ALinkOpensItsBoardAndARefusedOneSaysWhy) {
    std::array<int16_t, kCellCount> cells;
    cells.fill(TileEmpty);
    cells[12] = 6;
    cells[20] = 1;
    cells[40] = TileFace;
    const std::string code = encodeBoardCode(cells);

    Shell s;
    s.start("tessaron:" + code);
    EXPECT_EQ(s.game.MissionBoard.cells, cells);
    EXPECT_EQ(s.game.ShowBoard.cells, cells);
    EXPECT_EQ(s.form->windowTitle(), "Tessaron - (無題)");
    EXPECT_EQ(s.game.Mode, GameMode::Mission);
    EXPECT_FALSE(s.form->action(MenuId::OverSave)->isEnabled());

    const std::string p = writePuzzle(s.tmp.path(), "p1.tsm");
    QTest::keyClicks(s.form.get(), QString::fromStdString("$CMD:" + p));
    QTest::keyClick(s.form.get(), Qt::Key_Return);
    ASSERT_EQ(s.form->windowTitle(), "Tessaron - p1.tsm");
    QTest::keyClicks(s.form.get(), QString::fromStdString("$CMD:tessaron:" + code));
    QTest::keyClick(s.form.get(), Qt::Key_Return);
    EXPECT_EQ(s.game.MissionBoard.cells, cells);
    EXPECT_EQ(s.form->windowTitle(), "Tessaron - (無題)");

    // Refused: one message box, and nothing else changes.
    s.form->setWindowTitle(QStringLiteral("unchanged"));
    QString said;
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    QTest::keyClicks(s.form.get(), QString::fromStdString("$CMD:tessaron:" + code.substr(0, 57)));
    QTest::keyClick(s.form.get(), Qt::Key_Return);
    EXPECT_TRUE(said.contains(QStringLiteral("58"))) << said.toStdString();
    EXPECT_EQ(s.game.MissionBoard.cells, cells);
    EXPECT_EQ(s.form->windowTitle(), "unchanged");

    Shell t;
    QString atStart;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                atStart = box->text();
                box->accept();
            }
        });
    });
    t.start("tessaron:" + code + "?x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !atStart.isEmpty(); }, 3000));
    EXPECT_TRUE(atStart.contains(QStringLiteral("tessaron:"))) << atStart.toStdString();
    EXPECT_EQ(t.form->windowTitle(), "Tessaron - (無題)");
    EXPECT_FALSE(t.form->action(MenuId::OverSave)->isEnabled());
}

TEST(ShellWindows, TypedKeysOpenAFileAsAHandOffWould) {
    Shell s;
    s.start();
    const std::string p = writePuzzle(s.tmp.path(), "typed.tsm");
    QTest::keyClicks(s.form.get(), QString::fromStdString("$CMD:" + p));
    EXPECT_EQ(s.game.KeyBuffer, "$CMD:" + p);
    QTest::keyClick(s.form.get(), Qt::Key_Return);
    EXPECT_EQ(s.form->windowTitle(), "Tessaron - typed.tsm");
    EXPECT_EQ(s.game.KeyBuffer, "");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(IniStore, KeepsEveryValueAsTextUnderSettingsAndSurvivesHandEdits) {
    QTemporaryDir tmp;
    const QString ini = tmp.path() + "/Tessaron.ini";
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nBestName0=A, B\nInterval=@Rect(1 2 3 4)\nFace=\nTop=\"-12\"\n");
    }
    {
        QtSettingsStore store(ini);
        EXPECT_EQ(store.get("BestName0"), "A,B");
        EXPECT_EQ(store.get("Interval"), "");
        EXPECT_EQ(store.get("Top"), "-12");
        EXPECT_EQ(store.get("Left"), std::nullopt);
        Game g;
        SettingEffects none;
        SettingLoad(g, store, "/app", none);
        EXPECT_EQ(g.AppSetting.Interval, 150);
        EXPECT_EQ(g.AppSetting.Face, 1);
        EXPECT_EQ(g.AppSetting.Top, -12);
        g.AppSetting.BestNames[1] = "テスト, @x";
        SettingSave(g, store, none);
    }
    QtSettingsStore again(ini);
    EXPECT_EQ(again.get("Interval"), "150");
    EXPECT_EQ(again.get("BestName1"), "テスト, @x");
    EXPECT_EQ(again.get("ResizeRatio"), "1.3");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("[Settings]\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nResizeRatio=1.3\n")) << text.constData();
}

TEST(SingleCopy, ALaterCopyHandsItsCommandLineOverAndAStaleSocketIsCleared) {
    QTemporaryDir tmp;
    // What a crashed copy leaves behind.
    QFile stale(tmp.path() + "/tessaron.socket");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    SingleInstance first(tmp.path());
    ASSERT_TRUE(first.claim(handOffBatches("")));
    QString received;
    QWidget window;
    first.setReceiver([&](const QString& ch) { received += ch; }, &window);

    SingleInstance second(tmp.path());
    EXPECT_FALSE(second.claim(handOffBatches("/home/p/テスト 1.tsm")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.endsWith("\r") && received.size() > 1; }, 5000));
    EXPECT_EQ(received, "\r$CMD:/home/p/テスト 1.tsm\r");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QFile::permissions(first.socketPath()) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST(SingleCopy, AHandOffWaitsWhileAModalWindowIsOpen) {
    QTemporaryDir tmp;
    SingleInstance first(tmp.path());
    ASSERT_TRUE(first.claim({}));
    QString received;
    first.setReceiver([&](const QString& ch) { received += ch; }, nullptr);
    QDialog chooser;
    chooser.setModal(true);
    chooser.show();
    SingleInstance second(tmp.path());
    EXPECT_FALSE(second.claim(handOffBatches("/x.tsm")));
    QTest::qWait(600);
    EXPECT_EQ(received, "");
    chooser.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return received == "\r$CMD:/x.tsm\r"; }, 5000))
        << received.toStdString();
}

TEST(SingleCopy, AnOversizedFrameIsDroppedWithItsConnection) {
    QTemporaryDir tmp;
    SingleInstance first(tmp.path());
    ASSERT_TRUE(first.claim({}));
    int fed = 0;
    first.setReceiver([&](const QString&) { ++fed; }, nullptr);
    // A raw sender that announces far more than a hand-off may hold and then waits.
    const int rogue = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(rogue, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(first.socketPath());
    std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(::connect(rogue, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::write(rogue,
                      "\x7f\xff\xff\xff"
                      "abc",
                      7),
              7);
    // The running copy hangs up: the sender reads the end of the stream.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            char c;
            return ::recv(rogue, &c, 1, MSG_DONTWAIT) == 0;
        },
        5000));
    ::close(rogue);
    EXPECT_EQ(fed, 0);
}

int main(int argc, char** argv) {
    // No screen needed; test discovery runs this without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
