// SPDX-License-Identifier: MIT
// The INI file behind the settings: only a regular file is read or written. Whatever else sits
// in its place (a link, a pipe, a folder) counts as no file, is never written through, and is
// named once on stderr.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/QtSettingsStore.h"

using namespace tessaron;
namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A start and an exit on the store: what the game reads, and what it then writes back.
Game startAndExit(QtSettingsStore& store) {
    Game g;
    SettingEffects none;
    SettingLoad(g, store, "/app", none);
    g.AppSetting.Face = 2;
    SettingSave(g, store, none);
    return g;
}

}  // namespace

TEST(SettingsFile, ALinkedIniIsNeitherReadNorWrittenThrough) {
    QTemporaryDir tmp;
    const fs::path dir = tmp.path().toStdString();
    const std::string precious = "[Settings]\nInterval=90\n";
    std::ofstream(dir / "elsewhere") << precious;
    fs::create_symlink(dir / "elsewhere", dir / "Tessaron.ini");

    ::testing::internal::CaptureStderr();
    {
        QtSettingsStore store(QString::fromStdString((dir / "Tessaron.ini").string()));
        const Game g = startAndExit(store);
        EXPECT_EQ(g.AppSetting.Interval, 150) << "the defaults, as for a missing file";
        EXPECT_TRUE(store.refused());
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(err, (dir / "Tessaron.ini").string()), 1u) << err;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "Tessaron.ini")));
    EXPECT_EQ(contents(dir / "elsewhere"), precious);
}

TEST(SettingsFile, APipeOrAFolderInPlaceOfTheIniNeitherBlocksNorIsReplaced) {
    QTemporaryDir tmp;
    const fs::path dir = tmp.path().toStdString();
    ASSERT_EQ(::mkfifo((dir / "pipe.ini").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.ini");
    std::atomic<bool> done{false};
    std::thread unblock([&] {  // lets an open that waits go on, so a fault shows as a failure
        while (!done) {
            const int fd = ::open((dir / "pipe.ini").c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    ::testing::internal::CaptureStderr();
    for (const char* name : {"pipe.ini", "folder.ini"}) {
        QtSettingsStore store(QString::fromStdString((dir / name).string()));
        EXPECT_TRUE(store.refused()) << name;
        EXPECT_EQ(startAndExit(store).AppSetting.Interval, 150) << name;
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    done = true;
    unblock.join();
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "pipe.ini")));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / "folder.ini")));
    EXPECT_TRUE(fs::is_empty(dir / "folder.ini"));
    EXPECT_EQ(count(err, "pipe.ini"), 1u) << err;
    EXPECT_EQ(count(err, "folder.ini"), 1u) << err;
}

TEST(SettingsFile, AFileTurnedIntoALinkWhileTheGameRunsIsNotWrittenThrough) {
    QTemporaryDir tmp;
    const fs::path dir = tmp.path().toStdString();
    const fs::path ini = dir / "Tessaron.ini";
    std::ofstream(ini) << "[Settings]\nInterval=90\n";
    std::ofstream(dir / "target") << "kept";
    QtSettingsStore store(QString::fromStdString(ini.string()));
    Game g;
    SettingEffects none;
    SettingLoad(g, store, "/app", none);
    EXPECT_EQ(g.AppSetting.Interval, 90);
    fs::remove(ini);
    fs::create_symlink(dir / "target", ini);
    ::testing::internal::CaptureStderr();
    SettingSave(g, store, none);
    EXPECT_EQ(count(::testing::internal::GetCapturedStderr(), ini.string()), 1u);
    EXPECT_EQ(contents(dir / "target"), "kept");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(ini)));
}

TEST(SettingsFile, ARegularFileIsReadAndWrittenAsBefore) {
    QTemporaryDir tmp;
    const fs::path ini = fs::path(tmp.path().toStdString()) / "sub" / "Tessaron.ini";
    {
        QtSettingsStore store(QString::fromStdString(ini.string()));
        EXPECT_FALSE(store.refused()) << "a missing file is a first start";
        startAndExit(store);
    }
    QtSettingsStore again(QString::fromStdString(ini.string()));
    EXPECT_EQ(again.get("Face"), "2");
    EXPECT_EQ(again.get("Interval"), "150");
}

// The file a save writes, byte for byte, for a record of known values: the designed keys and
// the language beside them, each value's text (the ratio in seven digits at most) and the
// defaults that stand in for values outside their ranges.
TEST(SettingsFile, ASavedRecordIsWrittenAsTheseBytes) {
    QTemporaryDir tmp;
    const fs::path ini = fs::path(tmp.path().toStdString()) / "Tessaron.ini";
    std::ofstream(ini) << "[Settings]\nFontSize=1000\nInterval=0\nResizeRatio=9\nSound=-1\nLink=1\n"
                          "ProgramPath=/old\nBestScore3=12.5\n";
    {
        QtSettingsStore store(QString::fromStdString(ini.string()));
        Game g;
        SettingEffects none;
        SettingLoad(g, store, "/app", none);
        g.AppSetting.ResizeRatio = 1.2345678f;
        g.AppSetting.BestNames[1] = "ﾀﾛｳ";
        g.AppSetting.Top = -15;
        store.set(settings::Language.key, "English");  // as the shell does before the save
        SettingSave(g, store, none);
    }
    EXPECT_EQ(contents(ini),
              "[Settings]\n"
              "BestName0=AAAAAAAAA\n"
              "BestName1=ﾀﾛｳ\n"
              "BestName2=AAAAAAAAA\n"
              "BestName3=AAAAAAAAA\n"
              "BestName4=AAAAAAAAA\n"
              "BestName5=AAAAAAAAA\n"
              "BestName6=AAAAAAAAA\n"
              "BestName7=AAAAAAAAA\n"
              "BestName8=AAAAAAAAA\n"
              "BestName9=AAAAAAAAA\n"
              "BestScore0=200\n"
              "BestScore1=190\n"
              "BestScore2=180\n"
              "BestScore3=12\n"
              "BestScore4=160\n"
              "BestScore5=150\n"
              "BestScore6=140\n"
              "BestScore7=130\n"
              "BestScore8=120\n"
              "BestScore9=110\n"
              "DefaultFile0=*.tsm\n"
              "DefaultFile1=\"*.tsm;*.tsk\"\n"
              "DefaultFile2=*.*\n"
              "Dialog=0\n"
              "Face=1\n"
              "FontSize=9\n"
              "Interval=150\n"
              "Language=English\n"
              "Left=660\n"
              "Link=1\n"
              "ProgramPath=/app\n"
              "ResizeRatio=1.234568\n"
              "Sound=-1\n"
              "Top=-15\n");
}

// A process with no descriptor left (thousands of connections to it, a leak) still saves its
// settings: the store keeps a few for the save from its start on. A save that fails anyway is
// reported, not passed over.
TEST(SettingsFile, ASaveFindsItsDescriptorsWhenTheProcessHasNoneLeftAndAFailedSaveSaysSo) {
    QTemporaryDir tmp;
    const fs::path ini = fs::path(tmp.path().toStdString()) / "Tessaron.ini";
    QtSettingsStore store(QString::fromStdString(ini.string()));
    std::vector<int> hogs;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0 && hogs.size() < 1u << 20;)
        hogs.push_back(fd);
    ASSERT_EQ(errno, EMFILE);
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
    // The sanitizers' own checks of a virtual call open a pipe; one pair is theirs.
    for (int i = 0; i < 2; ++i) {
        ::close(hogs.back());
        hogs.pop_back();
    }
#endif
    startAndExit(store);
    for (int fd : hogs) ::close(fd);
    EXPECT_TRUE(store.saved());
    EXPECT_EQ(QtSettingsStore(QString::fromStdString(ini.string())).get("Face"), "2");

    // A disk with no room: the failure is told on stderr and the values are kept for a later
    // save.
    QtSettingsStore refused(
        QString::fromStdString((fs::path(tmp.path().toStdString()) / "full.ini").string()));
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    rlimit none = was;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    // Caught through a pipe: a file would find no room either.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const int stderrWas = ::dup(2);
    ::dup2(pipeFds[1], 2);
    startAndExit(refused);
    ::dup2(stderrWas, 2);
    ::close(stderrWas);
    ::close(pipeFds[1]);
    char buffer[4096];
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    ::close(pipeFds[0]);
    const std::string said(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(refused.saved());
    EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
