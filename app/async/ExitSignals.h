#pragma once

#include <QObject>

class QSocketNotifier;

namespace cordaway {

// Turns SIGINT, SIGTERM and SIGHUP into a Qt signal on the event loop, so the app can close the
// bridge (and stop the adb server it started) before it exits instead of dying at once.
class ExitSignals : public QObject {
    Q_OBJECT
public:
    explicit ExitSignals(QObject* parent = nullptr);
    ~ExitSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace cordaway
