#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QtEndian>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

namespace tessaron {

namespace {

constexpr char kAck = '\x06';

QByteArray frame(const std::string& text) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::BigEndian);
    s << static_cast<quint32>(text.size());
    out.append(text.data(), static_cast<qsizetype>(text.size()));
    return out;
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
    if (server_) server_->close();
}

QString SingleInstance::socketPath() const { return folder_ + QStringLiteral("/tessaron.socket"); }

bool SingleInstance::claim(const std::vector<std::string>& batches) {
    QDir().mkpath(folder_);
    // Two copies started together must not both find no one and both listen.
    QLockFile lock(folder_ + QStringLiteral("/tessaron.lock"));
    lock.setStaleLockTime(0);  // stale only when its owner is gone
    lock.tryLock(5000);        // without it (a folder we cannot write) the start goes on all the same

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
        socket.write(frame(b));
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
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readFrom(socket);
            socket->deleteLater();
        });
        connect(socket, &QObject::destroyed, this, [this](QObject* gone) { buffers_.remove(gone); });
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket* socket) {
    QByteArray& buf = buffers_[socket];
    // Whatever came before the peer left has been read on readyRead already.
    if (socket->isOpen() && socket->bytesAvailable() > 0) buf += socket->readAll();
    bool took = false;
    while (buf.size() >= 4) {
        const quint32 len = qFromBigEndian<quint32>(buf.constData());
        if (len > kMaxFrame) {
            buffers_.remove(socket);
            socket->abort();
            return;
        }
        if (static_cast<quint32>(buf.size()) - 4 < len) break;
        pending_ << QString::fromUtf8(buf.constData() + 4, static_cast<qsizetype>(len));
        buf.remove(0, static_cast<qsizetype>(len) + 4);
        if (socket->state() == QLocalSocket::ConnectedState) {
            socket->write(&kAck, 1);
            socket->flush();
        }
        took = true;
    }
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
