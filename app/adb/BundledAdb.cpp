#include "BundledAdb.h"

#include "AdbConnection.h"
#include "AdbIssue.h"
#include "AdbLog.h"
#include "async/Deadline.h"
#include "async/PreciseSleep.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>
#include <stdexcept>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace cordaway {

namespace {

const AdbFailure serverUnavailable{AdbIssue::serverUnavailable};
const AdbFailure deviceGone{AdbIssue::deviceGone};
const AdbFailure timedOut{AdbIssue::timedOut};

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

std::optional<quint16> freeLoopbackPort() {
    QTcpServer server;
    if (!server.listen(QHostAddress(QHostAddress::LocalHost), 0)) {
        return std::nullopt;
    }
    return server.serverPort();
}

QCoro::Task<bool> waitForExit(QPointer<QProcess> process,
                              std::optional<std::chrono::milliseconds> limit) {
    if (!process || process->state() == QProcess::NotRunning) {
        co_return true;
    }
    PendingEvent settled;
    const auto connection = QObject::connect(process, &QProcess::finished, process,
                                             [settled]() mutable { settled.succeed(); });
    Deadline deadline(limit, [settled]() mutable { settled.succeed(); });
    [[maybe_unused]] const std::exception_ptr never = co_await settled;
    QObject::disconnect(connection);
    co_return !process || process->state() == QProcess::NotRunning;
}

} // namespace

BundledAdb::BundledAdb(HomeDirectoryProvider homeDirectory, Options options, QObject* parent)
    : QObject(parent)
    , m_executable(options.executable.isEmpty() ? bundledExecutable() : options.executable)
    , m_homeDirectory(std::move(homeDirectory))
    , m_sharedPort(options.sharedPort)
    , m_timings(options.timings) {}

BundledAdb::~BundledAdb() {
    if (m_process) {
        m_process->kill();
        m_process->waitForFinished(int(m_timings.stopWait.count()));
    }
}

QString BundledAdb::bundledExecutable() {
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return QFileInfo(self).dir().filePath(QStringLiteral("adb"));
}

QCoro::Task<QString> BundledAdb::withConnection(int port, Action action,
                                                std::optional<Duration> timeout,
                                                bool targetingDevice) {
    if (m_closed) {
        throw serverUnavailable;
    }
    OpenExchanges::Entry entry(m_openExchanges);
    auto* socket = new QTcpSocket(this);
    AdbConnection connection(socket);
    try {
        co_await connection.connectTo(quint16(port));
    } catch (const SocketError&) {
        socket->deleteLater();
        throw serverUnavailable;
    }
    if (m_closed) {
        socket->abort();
        socket->deleteLater();
        throw serverUnavailable;
    }
    entry.attach(socket);

    Deadline deadline(timeout, [socket] { socket->abort(); });

    std::exception_ptr failure;
    QString result;
    try {
        result = co_await action(connection);
    } catch (...) {
        failure = std::current_exception();
    }
    deadline.stop();
    entry.detach();
    socket->abort();
    connection.detach();
    socket->deleteLater();

    if (deadline.expired()) {
        throw timedOut;
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const SocketError&) {
            throw targetingDevice ? deviceGone : serverUnavailable;
        }
    }
    co_return result;
}

QCoro::Task<QString> BundledAdb::exchange(int port, QString request, Reply reply,
                                          std::optional<UsbDevice> target,
                                          std::optional<Duration> timeout) {
    const bool targetingDevice = target.has_value();
    const Action action = [this, request, reply, target](AdbConnection& connection) {
        return exchangeAction(connection, request, reply, target);
    };
    co_return co_await withConnection(port, action, timeout.value_or(m_timings.exchange),
                                      targetingDevice);
}

QCoro::Task<QString> BundledAdb::exchangeAction(AdbConnection& connection, QString request,
                                                Reply reply, std::optional<UsbDevice> target) {
    if (target) {
        co_await switchTransport(connection, *target);
    }
    co_await connection.request(request);
    // g++ 12 miscompiles co_await inside a condition or a conditional expression, so every
    // co_await in this code base stands in a statement of its own (see async/PendingEvent.h).
    if (reply == Reply::frame) {
        co_return co_await connection.readFrame();
    }
    co_return co_await connection.readOutput();
}

QCoro::Task<void> BundledAdb::switchTransport(AdbConnection& connection, const UsbDevice& target) {
    const AdbSessionPtr session = target.session;
    checkSession(session);
    if (!session->shared) {
        co_await connection.request(QStringLiteral("host:transport-id:%1").arg(target.transportId));
    } else {
        co_await connection.request(QStringLiteral("host:tport:serial:") + target.serial);
        const quint64 transportId = co_await connection.readTransportId();
        if (transportId != quint64(target.transportId)) {
            throw deviceGone;
        }
    }
    checkSession(session);
}

bool BundledAdb::isCurrent(const AdbSessionPtr& session) const {
    return session && session == (session->shared ? m_sharedSession : m_privateSession);
}

void BundledAdb::checkSession(const AdbSessionPtr& session) const {
    if (m_closed || !isCurrent(session)) {
        throw serverUnavailable;
    }
}

QCoro::Task<AdbSessionPtr> BundledAdb::owned() {
    if (m_closed) {
        throw serverUnavailable;
    }
    if (m_privateSession) {
        // A copy: QCoro moves from an lvalue given to co_return.
        co_return AdbSessionPtr(m_privateSession);
    }
    if (!m_starting) {
        SharedTask<AdbSessionPtr> pending(start());
        if (!pending.isDone()) {
            m_starting = pending;
            forgetStartWhenDone(pending);
        }
        co_return co_await pending.result();
    }
    const SharedTask<AdbSessionPtr> pending = *m_starting;
    co_return co_await pending.result();
}

QCoro::Task<void> BundledAdb::forgetStartWhenDone(SharedTask<AdbSessionPtr> pending) {
    try {
        co_await pending.result();
    } catch (...) {
        // The callers that wait for the start receive its failure themselves.
    }
    if (m_starting == pending) {
        m_starting.reset();
    }
}

QCoro::Task<AdbSessionPtr> BundledAdb::start() {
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
BundledAdb::startAttempt(const std::optional<QString>& home) {
    const auto port = freeLoopbackPort();
    if (!port) {
        throw serverUnavailable;
    }
    if (m_closed) {
        throw serverUnavailable;
    }
    qCDebug(adbLog) << "starting the private adb server on port" << *port;
    QPointer<QProcess> process = spawn(*port, home);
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
            m_privateSession.reset();
        }
        process->deleteLater();
    });

    co_await preciseSleep(m_timings.startWait);
    for (int i = 0; i < m_timings.probes && isCurrentProcess(process); ++i) {
        co_await preciseSleep(m_timings.probeInterval);
        if (m_closed || !isCurrentProcess(process)) {
            break;
        }
        const bool answered = co_await probe(process, *port);
        if (answered) {
            auto session = std::make_shared<const AdbSession>(AdbSession{*port, false});
            m_privateSession = session;
            qCDebug(adbLog) << "the private adb server answers on port" << *port;
            co_return session;
        }
    }
    qCDebug(adbLog) << "the private adb server on port" << *port << "did not answer";
    if (isCurrentProcess(process)) {
        m_process = nullptr;
        co_await stop(process);
    }
    co_return std::nullopt;
}

// Once the process has exited both pointers are null, and null equals null: the process must
// also still exist.
bool BundledAdb::isCurrentProcess(const QPointer<QProcess>& process) const {
    return process && m_process == process;
}

QCoro::Task<bool> BundledAdb::probe(QPointer<QProcess> process, int port) {
    try {
        co_await exchange(port, QStringLiteral("host:version"), Reply::frame, std::nullopt,
                          m_timings.probeTimeout);
    } catch (const AdbFailure&) {
        co_return false;
    }
    co_return !m_closed && isCurrentProcess(process);
}

QProcess* BundledAdb::spawn(int port, const std::optional<QString>& home) {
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

QCoro::Task<void> BundledAdb::stop(QPointer<QProcess> process) const {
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

QCoro::Task<void> BundledAdb::close() {
    if (!m_closing) {
        m_closing = SharedTask<void>(shutDown());
    }
    const SharedTask<void> closing = *m_closing;
    co_await closing.result();
}

QCoro::Task<void> BundledAdb::shutDown() {
    m_closed = true;
    m_openExchanges.abortAll();
    QPointer<QProcess> process = m_process;
    std::optional<SharedTask<AdbSessionPtr>> starting = m_starting;
    m_process = nullptr;
    m_privateSession.reset();
    m_sharedSession.reset();
    if (process) {
        co_await stop(process);
    }
    if (starting) {
        try {
            co_await starting->result();
        } catch (const AdbFailure&) {
        }
    }
    // The aborted exchanges unwind on the event loop; they still use this object until then.
    co_await m_openExchanges.allEnded();
}

} // namespace cordaway
