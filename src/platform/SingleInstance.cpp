// SPDX-License-Identifier: MIT
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

#include "platform/LocalPrivacy.h"
#include "shell/HandOffFrames.h"

namespace tessaron {

namespace {

constexpr char kAck = '\x06';

}  // namespace

// One accepted connection. The slots that read it share it, so nothing refers into a container
// that a signal emitted halfway (a write that finds the peer gone disconnects at once) can change.
struct SingleInstance::Connection {
    HandOffReader reader;
    bool reading = false;  // readFrom is on the stack: a nested signal only notes what happened
    bool over = false;     // the peer has gone
    bool done = false;     // its text was fed or dropped
    bool dropped = false;  // refused: a stranger, or it stayed open too long
};

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
    if (folder_.isEmpty()) folder_ = QString::fromStdString(privateRuntimeFolder());
    retry_.setSingleShot(true);
    retry_.setInterval(200);
    connect(&retry_, &QTimer::timeout, this, &SingleInstance::deliver);
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

void SingleInstance::release() {
    if (!server_) return;
    server_->close();
    delete server_;
    server_ = nullptr;
}

QString SingleInstance::socketPath() const { return folder_ + QStringLiteral("/tessaron.socket"); }

bool SingleInstance::claim(const std::vector<std::string>& batches) {
    // Outside a folder of the user's own, another user could answer in our place.
    if (!ensurePrivateFolder(folder_.toStdString())) return true;
    // Two copies started together must not both find no one and both listen.
    QLockFile lock(folder_ + QStringLiteral("/tessaron.lock"));
    lock.setStaleLockTime(0);  // stale only when its owner is gone
    lock.tryLock(5000);        // without it the start goes on all the same

    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (socket.waitForConnected(1000)) {
        handOff(socket, batches);
        return false;
    }

    // Nobody answers: whatever socket is left is a crashed copy's.
    QLocalServer::removeServer(socketPath());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (server_->listen(socketPath())) {
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    } else {
        delete server_;
        server_ = nullptr;
    }
    return true;
}

void SingleInstance::handOff(QLocalSocket& socket, const std::vector<std::string>& batches) {
    for (const std::string& b : batches) {
        const std::string f = handOffFrame(b);
        socket.write(f.data(), static_cast<qint64>(f.size()));
        if (!socket.waitForBytesWritten(1000)) break;
        // Taken, or the running copy is busy starting up: then it reads the rest later.
        QDeadlineTimer deadline(kBatchWaitMs);
        while (!deadline.hasExpired() && socket.state() == QLocalSocket::ConnectedState) {
            if (socket.bytesAvailable() == 0 &&
                !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                continue;
            if (socket.read(1) == QByteArray(1, kAck)) break;
        }
    }
    socket.flush();
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(200);
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // The folder keeps strangers out; this holds even if it is opened up later.
        if (!peerIsOwnUser(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto conn = std::make_shared<Connection>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, conn] { readFrom(socket, conn); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, conn] { ended(socket, conn); });
        QTimer::singleShot(kConnectionLifeMs, socket, [socket, conn] {
            conn->dropped = true;
            socket->abort();
        });
        readFrom(socket, conn);
    }
}

void SingleInstance::readFrom(QLocalSocket* socket, std::shared_ptr<Connection> conn) {
    drain(socket, *conn);
    if (conn->over || socket->state() == QLocalSocket::UnconnectedState) ended(socket, conn);
}

void SingleInstance::drain(QLocalSocket* socket, Connection& conn) {
    if (conn.reading || conn.done) return;
    conn.reading = true;
    while (!conn.reader.refused() && socket->isOpen() && socket->bytesAvailable() > 0) {
        const QByteArray bytes = socket->read(HandOffReader::kMaxText);
        const int frames = conn.reader.take(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        // Acknowledged without waiting: the write goes out from the event loop, never from here.
        for (int i = 0; i < frames && socket->state() == QLocalSocket::ConnectedState; ++i) socket->write(&kAck, 1);
    }
    if (conn.reader.refused() && socket->state() != QLocalSocket::UnconnectedState) socket->abort();
    conn.reading = false;
}

void SingleInstance::ended(QLocalSocket* socket, std::shared_ptr<Connection> conn) {
    conn->over = true;
    if (conn->reading || conn->done) return;
    drain(socket, *conn);  // what came just before the peer left
    conn->done = true;
    socket->deleteLater();
    const std::optional<std::string> text = conn->reader.finish();
    if (!text || conn->dropped || pending_.size() >= kMaxPending) return;
    pending_ << QString::fromStdString(*text);
    // Fed from the event loop, never from inside a socket's signal.
    QMetaObject::invokeMethod(this, &SingleInstance::deliver, Qt::QueuedConnection);
}

void SingleInstance::setReceiver(std::function<void(const QString&)> feed, QWidget* window) {
    feed_ = std::move(feed);
    window_ = window;
    deliver();
}

void SingleInstance::deliver() {
    if (!feed_ || pending_.isEmpty() || delivering_) return;
    if (QApplication::activeModalWidget()) {
        retry_.start();
        return;
    }
    delivering_ = true;
    while (!pending_.isEmpty()) {
        const QString text = pending_.takeFirst();
        for (int i = 0; i < text.size(); ++i) {
            const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            feed_(text.mid(i, n));
            i += n - 1;
        }
    }
    delivering_ = false;
    if (window_) {
        if (window_->isMinimized()) window_->showNormal();
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
}

}  // namespace tessaron
