#include "PrivateAdbServer.h"

#include "AdbIssue.h"
#include "BundledAdb.h"
#include "LoopbackSocket.h"
#include "ProcessExit.h"
#include "async/FireAndForget.h"
#include "async/PreciseSleep.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <stdexcept>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace cordaway {

namespace {

const AdbFailure serverUnavailable{AdbIssue::serverUnavailable};

// adb variables that would point the private server at another socket, make it look for
// emulators or network devices, or turn USB off.
const QStringList overriddenVariables = {
    QStringLiteral("ADB_SERVER_SOCKET"),
    QStringLiteral("ANDROID_ADB_SERVER_PORT"),
    QStringLiteral("ANDROID_ADB_SERVER_ADDRESS"),
    QStringLiteral("ADB_MDNS_AUTO_CONNECT"),
    QStringLiteral("ADB_EMU"),
    QStringLiteral("ADB_USB"),
};

// Key locations that would otherwise win over the home directory we give the server.
const QStringList homeOverrides = {
    QStringLiteral("ANDROID_SDK_HOME"),
    QStringLiteral("ANDROID_USER_HOME"),
    QStringLiteral("ADB_VENDOR_KEYS"),
};

QProcessEnvironment serverEnvironment(const std::optional<QString>& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (overriddenVariables.contains(name.toUpper())) {
            environment.remove(name);
        }
    }
    environment.insert(QStringLiteral("ADB_MDNS_AUTO_CONNECT"), QStringLiteral("0"));
    environment.insert(QStringLiteral("ADB_EMU"), QStringLiteral("0"));
    environment.insert(QStringLiteral("ADB_USB"), QStringLiteral("1"));
    if (home) {
        environment.insert(QStringLiteral("HOME"), *home);
        for (const QString& name : homeOverrides) {
            environment.remove(name);
        }
    }
    return environment;
}

} // namespace

PrivateAdbServer::PrivateAdbServer(QString executable, HomeDirectoryProvider homeDirectory,
                                   VersionRequest askVersion, AdbTimings timings, QObject* parent)
    : QObject(parent)
    , m_executable(std::move(executable))
    , m_homeDirectory(std::move(homeDirectory))
    , m_askVersion(std::move(askVersion))
    , m_timings(timings) {}

PrivateAdbServer::Use::Use(PrivateAdbServer& server)
    : m_server(server) {
    ++m_server.m_uses;
}

PrivateAdbServer::Use::~Use() {
    if (--m_server.m_uses == 0 && m_server.m_stopWhenIdle) {
        m_server.stopLaterIfIdle();
    }
}

PrivateAdbServer::~PrivateAdbServer() {
    if (m_process) {
        m_process->kill();
        m_process->waitForFinished(int(m_timings.stopWait.count()));
    }
}

AdbSessionPtr PrivateAdbServer::session() const {
    return m_session;
}

QCoro::Task<AdbSessionPtr> PrivateAdbServer::startedSession() {
    if (m_closed) {
        throw serverUnavailable;
    }
    if (m_session) {
        // A copy: QCoro moves from an lvalue given to co_return.
        co_return AdbSessionPtr(m_session);
    }
    if (!m_starting) {
        SharedTask<AdbSessionPtr> pending(start());
        if (!pending.isDone()) {
            m_starting = pending;
            fireAndForget(forgetStartWhenDone(pending), "Following the private server's start");
        }
        co_return co_await pending.result();
    }
    const SharedTask<AdbSessionPtr> pending = *m_starting;
    co_return co_await pending.result();
}

QCoro::Task<void> PrivateAdbServer::forgetStartWhenDone(SharedTask<AdbSessionPtr> pending) {
    try {
        co_await pending.result();
    } catch (...) {
        // The callers that wait for the start receive its failure themselves.
    }
    if (m_starting == pending) {
        m_starting.reset();
    }
}

QCoro::Task<AdbSessionPtr> PrivateAdbServer::start() {
    if (m_closed) {
        throw serverUnavailable;
    }
    // A folder or a device node named adb is no more an adb than a missing file.
    if (!QFileInfo(m_executable).isFile()) {
        throw AdbFailure(AdbIssue::missingAdb);
    }
    const std::optional<QString> home = co_await m_homeDirectory();
    for (int attempt = 0; attempt < m_timings.startAttempts; ++attempt) {
        if (m_closed) {
            break;
        }
        const auto session = co_await startAttempt(home);
        if (session) {
            co_return AdbSessionPtr(*session);
        }
    }
    throw serverUnavailable;
}

QCoro::Task<std::optional<AdbSessionPtr>>
PrivateAdbServer::startAttempt(const std::optional<QString>& home) {
    const auto port = LoopbackSocket::freePort();
    if (!port) {
        throw serverUnavailable;
    }
    if (m_closed) {
        throw serverUnavailable;
    }
    qCDebug(adbLog) << "starting the private adb server on port" << *port;
    const QPointer<QProcess> process = co_await launch(*port, home);
    const bool answered = co_await answersProbes(process, *port);
    if (answered) {
        auto session = std::make_shared<const AdbSession>(AdbSession{*port, false});
        m_session = session;
        qCDebug(adbLog) << "the private adb server answers on port" << *port;
        co_return session;
    }
    qCDebug(adbLog) << "the private adb server on port" << *port << "did not answer";
    if (isCurrentProcess(process)) {
        m_process = nullptr;
        co_await stop(process);
    }
    co_return std::nullopt;
}

QCoro::Task<QPointer<QProcess>> PrivateAdbServer::launch(int port,
                                                         const std::optional<QString>& home) {
    QPointer<QProcess> process = spawn(port, home);
    while (process && process->state() == QProcess::Starting) {
        co_await m_processWakeup.next();
    }
    if (!process || process->state() != QProcess::Running) {
        if (process) {
            process->deleteLater();
        }
        throw serverUnavailable;
    }
    if (m_closed) {
        process->terminate();
        co_await waitForExit(process, std::nullopt);
        if (process) {
            process->deleteLater();
        }
        throw serverUnavailable;
    }
    m_process = process;
    connect(process, &QProcess::finished, this, [this, process] {
        if (m_process == process) {
            m_process = nullptr;
            m_session.reset();
        }
        process->deleteLater();
    });
    co_return process;
}

QProcess* PrivateAdbServer::spawn(int port, const std::optional<QString>& home) {
    auto* process = new QProcess(this);
    connect(process, &QProcess::stateChanged, this, [this] { m_processWakeup.notify(); });
    process->setProgram(m_executable);
    process->setArguments({QStringLiteral("-L"), QStringLiteral("tcp:%1").arg(port),
                           QStringLiteral("server"), QStringLiteral("nodaemon")});
    process->setProcessEnvironment(serverEnvironment(home));
    // Nothing the server writes is shown; the null device also keeps its pipes from filling.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_LINUX
    // A nodaemon server outlives a killed parent and keeps holding the USB devices.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    process->start();
    return process;
}

QCoro::Task<bool> PrivateAdbServer::answersProbes(QPointer<QProcess> process, int port) {
    co_await preciseSleep(m_timings.startWait);
    for (int i = 0; i < m_timings.probes && isCurrentProcess(process); ++i) {
        co_await preciseSleep(m_timings.probeInterval);
        if (m_closed || !isCurrentProcess(process)) {
            break;
        }
        const bool answered = co_await probe(process, port);
        if (answered) {
            co_return true;
        }
    }
    co_return false;
}

QCoro::Task<bool> PrivateAdbServer::probe(QPointer<QProcess> process, int port) {
    try {
        co_await m_askVersion(port, m_timings.probeTimeout);
    } catch (const AdbFailure&) {
        co_return false;
    }
    co_return !m_closed && isCurrentProcess(process);
}

// Once the process has exited both pointers are null, and null equals null: the process must
// also still exist.
bool PrivateAdbServer::isCurrentProcess(const QPointer<QProcess>& process) const {
    return process && m_process == process;
}

QCoro::Task<void> PrivateAdbServer::stop() {
    QPointer<QProcess> process = m_process;
    m_session.reset();
    m_process = nullptr;
    co_await stop(process);
}

QCoro::Task<void> PrivateAdbServer::stop(QPointer<QProcess> process) const {
    if (!process) {
        co_return;
    }
    process->terminate();
    const bool exited = co_await waitForExit(process, m_timings.stopWait);
    if (exited) {
        co_return;
    }
    process->kill();
    const bool killed = co_await waitForExit(process, m_timings.stopWait);
    if (!killed) {
        throw std::runtime_error("the adb server did not exit after SIGKILL");
    }
}

void PrivateAdbServer::stopWhenIdle() {
    m_stopWhenIdle = true;
    stopLaterIfIdle();
}

void PrivateAdbServer::stopLaterIfIdle() {
    QTimer::singleShot(0, this, [this] {
        if (m_closed || !m_stopWhenIdle || m_uses > 0) {
            return;
        }
        m_stopWhenIdle = false;
        m_idleStop = SharedTask<void>(stopIdle());
    });
}

QCoro::Task<void> PrivateAdbServer::stopIdle() {
    qCDebug(adbLog) << "stopping the private adb server: no request is in flight on it";
    co_await stop();
    emit stoppedWhenIdle();
}

QCoro::Task<void> PrivateAdbServer::close() {
    m_closed = true;
    std::optional<SharedTask<AdbSessionPtr>> starting = m_starting;
    std::optional<SharedTask<void>> idleStop = m_idleStop;
    co_await stop();
    if (idleStop) {
        co_await idleStop->result();
    }
    if (starting) {
        try {
            co_await starting->result();
        } catch (const AdbFailure&) {
            // The callers that wait for the start receive its failure; close only waits.
        }
    }
}

} // namespace cordaway
