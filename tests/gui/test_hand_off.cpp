// SPDX-License-Identifier: MIT
// The single-copy channel under hostile or broken senders: a connection's text is fed only when
// it ended whole and valid, nothing of a refused one survives into the next start, and neither
// a shared folder nor another user's process ever takes part.
#include <gtest/gtest.h>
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
#include <fstream>
#include <filesystem>
#include <string>
#include <utility>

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
    std::memcpy(addr.sun_path, path.constData(), std::min<size_t>(static_cast<size_t>(path.size()), sizeof addr.sun_path - 1));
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
    struct Case { const char* name; std::string bytes; };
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.received == "\r$CMD:/raw.tsm\r"; }, 5000)) << r.received.toStdString();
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

    struct Case { const char* name; bool usable; };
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
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot switch to an unprivileged user here";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the stranger could not even connect, so the check went untried";
    QTest::qWait(300);
    EXPECT_EQ(r.received.toStdString(), "");
    ::chmod(QFile::encodeName(r.tmp.path()).constData(), 0700);
    EXPECT_EQ(r.handOver("/own.tsm"), "\r$CMD:/own.tsm\r");
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
