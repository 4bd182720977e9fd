#pragma once
// One running copy per user. The first copy listens on a local socket that only its user can
// reach; a later copy hands its key text over to it and ends without showing anything.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace tessaron {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `folder`: where the socket and its lock live; the user's runtime folder by default.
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

    // How long a later copy waits for each batch to be taken.
    static constexpr int kBatchWaitMs = 400;
    // Nothing a command line needs comes close; a longer frame is dropped with its connection.
    static constexpr quint32 kMaxFrame = 1u << 20;

private:
    void handOff(QLocalSocket& socket, const std::vector<std::string>& batches);
    void accept();
    void readFrom(QLocalSocket* socket);
    void deliver();

    QString folder_;
    QLocalServer* server_ = nullptr;
    QHash<QObject*, QByteArray> buffers_;
    QStringList pending_;
    std::function<void(const QString&)> feed_;
    QPointer<QWidget> window_;
    QTimer retry_;
};

}  // namespace tessaron
