#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QWidget>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tessaron {

namespace {

constexpr char kAck = '\x06';

QByteArray frame(const std::string& text) {
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(text.size()), out.data());
    out.append(text.data(), static_cast<qsizetype>(text.size()));
    return out;
}

// The socket's address, or nothing when the path does not fit one.
bool addressOf(const QString& path, sockaddr_un& addr) {
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (bytes.isEmpty() || static_cast<size_t>(bytes.size()) >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

void setTimeouts(int fd, int ms) {
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// The running copy's user only: the folder normally sees to that, this holds when it does not.
bool sameUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

}  // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
    if (folder_.isEmpty()) folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder_.isEmpty()) folder_ = QDir::tempPath();
    retry_.setSingleShot(true);
    retry_.setInterval(200);
    connect(&retry_, &QTimer::timeout, this, &SingleInstance::deliver);
}

SingleInstance::~SingleInstance() {
    for (QSocketNotifier* peer : buffers_.keys()) drop(peer);
    if (server_ >= 0) {
        delete serverNotifier_;
        ::close(server_);
        QFile::remove(socketPath());
    }
}

QString SingleInstance::socketPath() const { return folder_ + QStringLiteral("/tessaron.socket"); }

bool SingleInstance::claim(const std::vector<std::string>& batches) {
    QDir().mkpath(folder_);
    // Two copies started together must not both find no one and both listen.
    QLockFile lock(folder_ + QStringLiteral("/tessaron.lock"));
    lock.setStaleLockTime(0);  // stale only when its owner is gone
    lock.tryLock(5000);        // without it (a folder we cannot write) the start goes on all the same

    sockaddr_un addr;
    if (addressOf(socketPath(), addr)) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) {
            setTimeouts(fd, 1000);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && sameUser(fd)) {
                handOff(fd, batches);
                ::close(fd);
                return false;
            }
            ::close(fd);
        }
    }

    // Nobody answers: whatever socket is left is a crashed copy's. Should listening fail, this
    // copy runs alone all the same.
    listen();
    return true;
}

bool SingleInstance::listen() {
    sockaddr_un addr;
    if (!addressOf(socketPath(), addr)) return false;
    ::unlink(addr.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // Owner-only; a peer that still gets in through a shared folder is turned away on accept.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::chmod(addr.sun_path, 0600) != 0 ||
        ::listen(fd, 16) != 0) {
        ::close(fd);
        return false;
    }
    server_ = fd;
    serverNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(serverNotifier_, &QSocketNotifier::activated, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::handOff(int socket, const std::vector<std::string>& batches) {
    for (const std::string& b : batches) {
        if (!writeAll(socket, frame(b))) break;
        // Taken, or the running copy is busy starting up: then it reads the rest later.
        QDeadlineTimer deadline(kBatchWaitMs);
        bool open = true;
        while (open && !deadline.hasExpired()) {
            pollfd p{socket, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(deadline.remainingTime()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;
            char c = 0;
            const ssize_t n = ::recv(socket, &c, 1, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) open = false;
            else if (c == kAck) break;
        }
        if (!open) break;
    }
    // Everything is written; the running copy reads to the end and sees us go.
    ::shutdown(socket, SHUT_WR);
    pollfd p{socket, POLLIN, 0};
    if (::poll(&p, 1, 200) > 0) {
        char sink[64];
        while (::recv(socket, sink, sizeof sink, MSG_DONTWAIT) > 0) {}
    }
}

void SingleInstance::accept() {
    for (;;) {
        const int fd = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (!sameUser(fd)) {
            ::close(fd);
            continue;
        }
        auto* peer = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        buffers_.insert(peer, {});
        connect(peer, &QSocketNotifier::activated, this, [this, peer] { readFrom(peer); });
        readFrom(peer);
    }
}

void SingleInstance::drop(QSocketNotifier* peer) {
    buffers_.remove(peer);
    const int fd = static_cast<int>(peer->socket());
    peer->setEnabled(false);
    peer->deleteLater();
    ::close(fd);
}

void SingleInstance::readFrom(QSocketNotifier* peer) {
    if (!buffers_.contains(peer)) return;
    const int fd = static_cast<int>(peer->socket());
    QByteArray& buf = buffers_[peer];
    bool gone = false;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            buf.append(chunk, n);
            if (static_cast<quint64>(buf.size()) > quint64{kMaxFrame} + 4 + sizeof chunk) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        gone = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    bool took = false;
    while (buf.size() >= 4) {
        const quint32 len = qFromBigEndian<quint32>(buf.constData());
        if (len > kMaxFrame) {
            drop(peer);
            if (took) deliver();
            return;
        }
        if (static_cast<quint32>(buf.size()) - 4 < len) break;
        pending_ << QString::fromUtf8(buf.constData() + 4, static_cast<qsizetype>(len));
        buf.remove(0, static_cast<qsizetype>(len) + 4);
        if (!gone) ::send(fd, &kAck, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        took = true;
    }
    if (gone) drop(peer);
    if (took) deliver();
}

void SingleInstance::setReceiver(std::function<void(const QString&)> feed, QWidget* window) {
    feed_ = std::move(feed);
    window_ = window;
    deliver();
}

void SingleInstance::deliver() {
    if (!feed_ || pending_.isEmpty()) return;
    if (QApplication::activeModalWidget()) {
        retry_.start();
        return;
    }
    while (!pending_.isEmpty()) {
        const QString text = pending_.takeFirst();
        for (int i = 0; i < text.size(); ++i) {
            const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            feed_(text.mid(i, n));
            i += n - 1;
        }
    }
    if (window_) {
        if (window_->isMinimized()) window_->showNormal();
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
}

}  // namespace tessaron
