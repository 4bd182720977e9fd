// SPDX-License-Identifier: MIT
#pragma once
// One running copy per user. The first copy listens on a local socket that only its user can
// reach; a later copy hands its key text over to it and ends without showing anything.
// Plain system sockets watched by the event loop: the toolkit's network module would cost every
// start the loading of it and its dependencies (Kerberos, proxy lookup) for one local socket.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;
class QWidget;

namespace tessaron {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `folder`: where the socket and its lock live; the user's private runtime folder by
    // default. A folder that is not private to the user is not used at all: this copy then
    // runs alone.
    explicit SingleInstance(QString folder = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is the one to run (it now listens, or could not and runs alone).
    // False when a running copy took the batches; this copy should end.
    bool claim(const std::vector<std::string>& batches);

    // Where handed-over text goes, character by character, and the window to bring forward.
    // Text that arrived before this is delivered now. While a modal window is open, text waits
    // until it closes, so a dialog in progress never has a file opened beneath it.
    void setReceiver(std::function<void(const QString&)> feed, QWidget* window);

    QString socketPath() const;

    // Stops listening and removes the socket: from here on a new start runs by itself instead
    // of handing its command line to this copy, which is on its way out.
    void release();

    // How long a later copy waits for each batch to be taken.
    static constexpr int kBatchWaitMs = 400;
    // A connection that has not ended by then is dropped, with whatever it sent.
    static constexpr int kConnectionLifeMs = 10000;
    // Texts waiting for a modal window to close; later ones are dropped.
    static constexpr int kMaxPending = 16;

private:
    class Connection;
    bool listen();
    void accept();
    void ended(Connection* conn, std::optional<std::string> text);
    void deliver();

    QString folder_;
    int listener_ = -1;
    QSocketNotifier* listening_ = nullptr;
    QStringList pending_;
    bool delivering_ = false;
    std::function<void(const QString&)> feed_;
    QPointer<QWidget> window_;
    QTimer retry_;
};

}  // namespace tessaron
