#pragma once

#include "AdbSession.h"
#include "AdbTimings.h"
#include "async/SharedTask.h"
#include "async/Wakeup.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QProcess;

namespace cordaway {

// The adb server the app starts itself from its adb executable, on a free loopback port chosen
// anew for every start and with an environment of its own, and stops again. Callers that ask
// for it while it starts share that one start. It never outlives the app: the object kills it
// when destroyed, and on Linux the system kills it when the app dies.
class PrivateAdbServer : public QObject {
    Q_OBJECT
public:
    using Duration = AdbTimings::Duration;
    using HomeDirectoryProvider = std::function<QCoro::Task<std::optional<QString>>()>;
    // Asks the server on the port for its version within the limit; fails with AdbFailure
    // while nothing there answers.
    using VersionRequest = std::function<QCoro::Task<QString>(int port, Duration limit)>;

    // A request in flight on the server, for as long as it lives: stopWhenIdle waits for it.
    class Use {
    public:
        explicit Use(PrivateAdbServer& server);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        PrivateAdbServer& m_server;
    };

    PrivateAdbServer(QString executable, HomeDirectoryProvider homeDirectory,
                     VersionRequest askVersion, AdbTimings timings, QObject* parent = nullptr);
    ~PrivateAdbServer() override;

    // The session of the server while it runs and has answered; null otherwise.
    AdbSessionPtr session() const;
    // The session of the running server, or of the one started for this call when none runs.
    QCoro::Task<AdbSessionPtr> startedSession();
    // Stops the running server; the next startedSession starts another.
    QCoro::Task<void> stop();
    // Stops the server at the first moment no request is in flight on it, then emits
    // stoppedWhenIdle; a later startedSession starts another. Idleness is judged on the event
    // loop, so a caller that ends one request and starts its next one straight away (a batch
    // worker) keeps the server.
    void stopWhenIdle();
    // Stops the server, lets a start in progress end and refuses every later start.
    QCoro::Task<void> close();

signals:
    void stoppedWhenIdle();

private:
    void stopLaterIfIdle();
    QCoro::Task<void> stopIdle();
    QCoro::Task<AdbSessionPtr> start();
    QCoro::Task<void> forgetStartWhenDone(SharedTask<AdbSessionPtr> pending);
    QCoro::Task<std::optional<AdbSessionPtr>> startAttempt(const std::optional<QString>& home);
    // Starts the process and makes it the current one once it runs.
    QCoro::Task<QPointer<QProcess>> launch(int port, const std::optional<QString>& home);
    QProcess* spawn(int port, const std::optional<QString>& home);
    // Whether the process, while it stays the current one, answers one of its probes.
    QCoro::Task<bool> answersProbes(QPointer<QProcess> process, int port);
    QCoro::Task<bool> probe(QPointer<QProcess> process, int port);
    bool isCurrentProcess(const QPointer<QProcess>& process) const;
    QCoro::Task<void> stop(QPointer<QProcess> process) const;

    QString m_executable;
    HomeDirectoryProvider m_homeDirectory;
    VersionRequest m_askVersion;
    AdbTimings m_timings;
    QPointer<QProcess> m_process;
    std::optional<SharedTask<AdbSessionPtr>> m_starting;
    AdbSessionPtr m_session;
    bool m_closed = false;
    Wakeup m_processWakeup;
    int m_uses = 0;
    bool m_stopWhenIdle = false;
    // A stop made for stopWhenIdle, which close waits for.
    std::optional<SharedTask<void>> m_idleStop;
};

} // namespace cordaway
