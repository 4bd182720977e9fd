// SPDX-License-Identifier: MIT
// The single-copy channel under hostile or broken senders: a connection's text is fed only when
// it ended whole and valid, nothing of a refused one survives into the next start, and neither
// a shared folder nor another user's process ever takes part.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/LocalPrivacy.h"
#include "platform/SingleInstance.h"
#include "shell/HandOffFrames.h"
#include "shell/KeyBuffer.h"

using namespace tessaron;
namespace fs = std::filesystem;

namespace {

// A sender that writes raw bytes and goes away at once, without waiting for any answer. Only
// system calls once the address is made, so a forked child of this threaded process can run it.
bool sendAndClose(const sockaddr_un& addr, const std::string& bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        done += ok ? static_cast<size_t>(n) : 0;
    }
    ::close(fd);
    return ok;
}

sockaddr_un addressOf(const QString& socketPath) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(addr.sun_path, path.constData(),
                std::min<size_t>(static_cast<size_t>(path.size()), sizeof addr.sun_path - 1));
    return addr;
}

bool sendAndClose(const QString& socketPath, const std::string& bytes) {
    return sendAndClose(addressOf(socketPath), bytes);
}

std::string frames(std::initializer_list<std::string> batches) {
    std::string out;
    for (const auto& b : batches) out += handOffFrame(b);
    return out;
}

struct Receiver {
    QTemporaryDir tmp;
    SingleInstance first{tmp.path()};
    QString received;
    Receiver() {
        EXPECT_TRUE(first.claim({}));
        first.setReceiver([this](const QString& ch) { received += ch; }, nullptr);
    }
    // A real later copy, and the text that reached the running one.
    std::string handOver(const std::string& commandLine) {
        received.clear();
        SingleInstance second(tmp.path());
        EXPECT_FALSE(second.claim(handOffBatches(commandLine)));
        (void)QTest::qWaitFor([&] { return received.endsWith("\r") && received.size() > 1; }, 5000);
        return std::exchange(received, QString()).toStdString();
    }
};

}  // namespace

TEST(HandOffChannel, BrokenOrRefusedConnectionsFeedNothingAndTheNextStartGetsOnlyItsOwn) {
    Receiver r;
    // Whole frames, then a header over the bound with two bytes, then gone: the
    // acknowledgement finds the peer gone and the connection ends while it is being read.
    const std::string oversize = frames({"$CMD:abc", "\r"}) + std::string("\x00\x20\x00\x00", 4) + "xy";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"frames before an oversize header", oversize},
        {"a command without its Enter", frames({"\r", "$CMD:/late.tsm"})},
        {"a name holding NUL", frames({"\r", std::string("$CMD:/a.tsm\0/b\r", 15)})},
        {"gone inside a frame", frames({"\r", "$CMD:/cut.tsm\r"}).substr(0, 12)},
    };
    for (const Case& c : cases) {
        // Many times over: a fault that corrupts memory shows within a few hundred.
        for (int i = 0; i < 40; ++i) ASSERT_TRUE(sendAndClose(r.first.socketPath(), c.bytes)) << c.name;
        QTest::qWait(100);
        EXPECT_EQ(r.received.toStdString(), "") << c.name;
        EXPECT_EQ(r.handOver("/next.tsm"), "\r$CMD:/next.tsm\r") << c.name;
    }
}

TEST(HandOffChannel, AWholeHandOffFromARawSenderIsFed) {
    Receiver r;
    ASSERT_TRUE(sendAndClose(r.first.socketPath(), frames({"\r", "$CMD:/raw.tsm\r"})));
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.received == "\r$CMD:/raw.tsm\r"; }, 5000))
        << r.received.toStdString();
}

TEST(HandOffChannel, OnlyAFolderOfTheUsersOwnIsUsed) {
    QTemporaryDir tmp;
    const fs::path base = tmp.path().toStdString();
    fs::create_directory(base / "open");
    fs::permissions(base / "open", fs::perms(0755));
    fs::create_directory(base / "private");
    fs::permissions(base / "private", fs::perms(0700));
    fs::create_directory_symlink(base / "private", base / "link");
    std::ofstream(base / "file").put('x');

    struct Case {
        const char* name;
        bool usable;
    };
    const Case cases[] = {
        {"private", true}, {"missing", true}, {"open", false}, {"link", false}, {"file", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ensurePrivateFolder((base / c.name).string()), c.usable) << c.name;
    EXPECT_EQ(fs::status(base / "missing").permissions() & fs::perms::all, fs::perms(0700)) << "made private";

    // A copy given a folder others can reach runs alone: no socket, no lock there.
    SingleInstance open(QString::fromStdString((base / "open").string()));
    EXPECT_TRUE(open.claim(handOffBatches("")));
    EXPECT_TRUE(fs::is_empty(base / "open"));

    // An unusable runtime folder is never stood in for by the shared temporary folder itself.
    const char* was = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = was ? was : "";
    ::setenv("XDG_RUNTIME_DIR", (base / "open").c_str(), 1);
    const std::string chosen = privateRuntimeFolder();
    was ? ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_NE(chosen, (base / "open").string());
    EXPECT_NE(chosen, fs::temp_directory_path().string());
    if (!chosen.empty()) {
        struct stat st {};
        ASSERT_EQ(::lstat(chosen.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 077, 0u);
    }
}

// The same with a real process of another user; only root can start one. Without root the test
// above covers the check; as root (CI) this one must run, so a failed switch is a failure.
TEST(HandOffChannel, AnotherUsersProcessIsRefusedEvenWhenItCanReachTheSocket) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a sender as another user";
    Receiver r;
    // Opened up by hand, as a careless user might: the peer check still holds.
    ASSERT_EQ(::chmod(QFile::encodeName(r.tmp.path()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(r.first.socketPath()).constData(), 0666), 0);
    const std::string bytes = frames({"\r", "$CMD:/stranger.tsm\r"});
    const sockaddr_un addr = addressOf(r.first.socketPath());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        ::_exit(sendAndClose(addr, bytes) ? 0 : 4);
    }
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) QTest::qWait(10);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "root could not switch to an unprivileged user";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the stranger could not even connect, so the check went untried";
    QTest::qWait(300);
    EXPECT_EQ(r.received.toStdString(), "");
    ::chmod(QFile::encodeName(r.tmp.path()).constData(), 0700);
    EXPECT_EQ(r.handOver("/own.tsm"), "\r$CMD:/own.tsm\r");
}

// The peer check without root: with another user standing in as the one allowed, this test's
// own connections are a stranger's.
TEST(HandOffChannel, AConnectionFromAnyOtherUserIsRefused) {
    Receiver r;
    r.first.acceptOnlyUser(::geteuid() + 1);
    ASSERT_TRUE(sendAndClose(r.first.socketPath(), frames({"\r", "$CMD:/stranger.tsm\r"})));
    QTest::qWait(300);
    EXPECT_EQ(r.received.toStdString(), "");
    EXPECT_EQ(r.first.connections(), 0);
    r.first.acceptOnlyUser(::geteuid());
    EXPECT_EQ(r.handOver("/own.tsm"), "\r$CMD:/own.tsm\r");
}

// Hand-offs that arrive while nothing can take them (before the window is there, or while a
// modal window is open) wait, up to a bound: the first ones are fed in order once there is a
// receiver, the rest are dropped, so a flood of starts cannot grow the game.
TEST(HandOffChannel, HandOffsWaitingForTheWindowAreBounded) {
    QTemporaryDir tmp;
    SingleInstance first(tmp.path());
    ASSERT_TRUE(first.claim({}));
    const int sent = SingleInstance::kMaxPending + 8;
    for (int i = 0; i < sent; ++i)
        ASSERT_TRUE(
            sendAndClose(first.socketPath(), frames({"\r", "$CMD:/p" + std::to_string(i) + ".tsm\r"})));
    QTest::qWait(300);  // every connection is read, and each one that ended whole is queued
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.connections() == 0; }, 5000));
    QString received;
    first.setReceiver([&](const QString& ch) { received += ch; }, nullptr);
    std::string expected;
    for (int i = 0; i < SingleInstance::kMaxPending; ++i)
        expected += "\r$CMD:/p" + std::to_string(i) + ".tsm\r";
    EXPECT_EQ(received.toStdString(), expected);
}

// A running copy whose queue is full does not answer in time. A later start must not take the
// socket over (two copies would run, and the first one's exit would remove the second's): it
// tries again for a moment and then runs alone, leaving the path as it was.
TEST(HandOffChannel, AStartThatFindsTheQueueFullRunsAloneAndLeavesTheSocket) {
    QTemporaryDir tmp;
    SingleInstance second(tmp.path());
    const sockaddr_un addr = addressOf(second.socketPath());
    const int busy = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(busy, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(busy, 0), 0);
    std::vector<int> queued;
    for (int i = 0; i < 64; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd);
            break;
        }
        queued.push_back(fd);
    }
    struct stat before {};
    ASSERT_EQ(::lstat(addr.sun_path, &before), 0);

    EXPECT_TRUE(second.claim(handOffBatches("/x.tsm"))) << "runs alone";
    second.release();
    struct stat after {};
    ASSERT_EQ(::lstat(addr.sun_path, &after), 0) << "the running copy's socket is still there";
    EXPECT_EQ(after.st_ino, before.st_ino);
    for (int fd : queued) ::close(fd);
    ::close(busy);
}

// A copy whose path another copy had to take over removes, on its way out, only its own socket.
TEST(HandOffChannel, ReleaseRemovesThePathOnlyWhileItIsItsOwnSocket) {
    Receiver r;
    const sockaddr_un addr = addressOf(r.first.socketPath());
    ASSERT_EQ(::unlink(addr.sun_path), 0);
    const int other = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(other, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    struct stat theirs {};
    ASSERT_EQ(::lstat(addr.sun_path, &theirs), 0);
    r.first.release();
    struct stat after {};
    ASSERT_EQ(::lstat(addr.sun_path, &after), 0);
    EXPECT_EQ(after.st_ino, theirs.st_ino);
    ::close(other);

    Receiver own;
    own.first.release();
    EXPECT_FALSE(QFile::exists(own.first.socketPath())) << "its own socket goes";
}

namespace {

int openDescriptors() {
    int n = 0;
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) n += !e.path().empty();
    return n;
}

}  // namespace

// Stalled connections are bounded, and a legitimate start is not held up behind them; with no
// descriptor left the listener rests instead of waking the loop without end, and the queued
// starts are served once descriptors are free again.
TEST(HandOffChannel, ConnectionsAreBoundedAndRunningOutOfDescriptorsPausesTheListener) {
    Receiver r;
    const sockaddr_un addr = addressOf(r.first.socketPath());
    std::vector<int> idle;
    for (int i = 0; i < SingleInstance::kMaxConnections + 20; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        idle.push_back(fd);
    }
    QTest::qWait(200);
    EXPECT_LE(r.first.connections(), SingleInstance::kMaxConnections);
    EXPECT_EQ(r.handOver("/through.tsm"), "\r$CMD:/through.tsm\r");
    for (int fd : idle) ::close(fd);
    QTest::qWait(100);

    // Three starts queue up while this process has no descriptor left to accept them with.
    std::vector<int> senders;
    for (int i = 0; i < 3; ++i) senders.push_back(::socket(AF_UNIX, SOCK_STREAM, 0));
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &was), 0);
    rlimit tight = was;
    tight.rlim_cur = static_cast<rlim_t>(openDescriptors() + 16);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::vector<int> hogs;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) hogs.push_back(fd);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(
            ::connect(senders[static_cast<size_t>(i)], reinterpret_cast<const sockaddr*>(&addr), sizeof addr),
            0);
        const std::string f = frames({"\r", "$CMD:/q" + std::to_string(i) + ".tsm\r"});
        ASSERT_EQ(::write(senders[static_cast<size_t>(i)], f.data(), f.size()),
                  static_cast<ssize_t>(f.size()));
    }
    QTest::qWait(100);
    EXPECT_FALSE(r.first.accepting()) << "a listener that cannot accept is not watched";
    EXPECT_EQ(r.first.connections(), 0);
    for (int fd : hogs) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &was);
    for (int fd : senders) ::close(fd);
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.received.count(QLatin1Char('\r')) == 6; }, 5000))
        << r.received.toStdString();
    EXPECT_EQ(r.received, QStringLiteral("\r$CMD:/q0.tsm\r\r$CMD:/q1.tsm\r\r$CMD:/q2.tsm\r"));
    EXPECT_TRUE(r.first.accepting());
}

// A runtime folder whose path leaves no room in a socket's address for the socket's name: the
// private folder in the temporary folder stands in, instead of every start running alone.
TEST(HandOffChannel, ARuntimeFolderTooLongForTheAddressFallsBackToThePrivateTemporaryFolder) {
    QTemporaryDir tmp;
    std::string longFolder = tmp.path().toStdString();
    while (longFolder.size() < 120) longFolder += "/deeper";
    fs::create_directories(longFolder);
    fs::permissions(longFolder, fs::perms::owner_all);
    const char* was = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = was ? was : "";
    ::setenv("XDG_RUNTIME_DIR", longFolder.c_str(), 1);
    const SingleInstance instance;
    was ? ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
    const std::string fallback =
        (fs::temp_directory_path() / ("tessaron-" + std::to_string(::geteuid()))).string();
    EXPECT_EQ(instance.socketPath().toStdString(), fallback + "/tessaron.socket");
    EXPECT_LT(QFile::encodeName(instance.socketPath()).size(), 108);
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
