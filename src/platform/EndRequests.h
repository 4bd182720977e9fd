// SPDX-License-Identifier: MIT
#pragma once
// Requests from outside to end the program (SIGTERM, SIGINT, SIGHUP) brought onto the event
// loop, so they end it the way closing the main window does, settings saved and all.
#include <QObject>

class QSocketNotifier;

namespace tessaron {

class EndRequests : public QObject {
    Q_OBJECT
public:
    // Takes over the three signals until destroyed; one object at a time. A signal that comes
    // before start() waits for it: the start-up runs to its end first.
    explicit EndRequests(QObject* parent = nullptr);
    ~EndRequests() override;

    // From here on the event loop hears of every request.
    void start();

signals:
    // Once per signal received; the program decides what ending means.
    void requested();

private:
    void drain();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tessaron
