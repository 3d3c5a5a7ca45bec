#include "BundledAdb.h"

#include "AdbConnection.h"
#include "AdbExecutable.h"
#include "AdbIssue.h"
#include "ProcessExit.h"
#include "async/Deadline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace cordaway {

Q_LOGGING_CATEGORY(adbLog, "cordaway.adb", QtInfoMsg)

namespace {

const AdbFailure serverUnavailable{AdbIssue::serverUnavailable};
const AdbFailure deviceGone{AdbIssue::deviceGone};
const AdbFailure timedOut{AdbIssue::timedOut};

} // namespace

BundledAdb::BundledAdb(HomeDirectoryProvider homeDirectory, Options options, QObject* parent)
    : QObject(parent)
    , m_executable(options.executable.isEmpty() ? bundledExecutable() : options.executable)
    , m_sharedPort(options.sharedPort)
    , m_invalidServerPort(options.invalidServerPort)
    , m_timings(options.timings)
    , m_privateServer(
          m_executable, std::move(homeDirectory),
          [this](int port, Duration limit) {
              return exchange(port, QStringLiteral("host:version"), Reply::frame, std::nullopt,
                              limit);
          },
          options.timings)
    , m_wireless(
          [this](QString request, Duration limit) {
              return exchange(m_sharedPort, request, Reply::frame, std::nullopt, limit);
          },
          [this](Duration limit) { return launchStandardServer(limit); },
          [this] { handOverToStandardServer(); }, options.wireless) {
    connect(&m_privateServer, &PrivateAdbServer::stoppedWhenIdle, this, &BundledAdb::handedOver);
}

BundledAdb::~BundledAdb() = default;

QString BundledAdb::bundledExecutable() {
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return findAdbExecutable(QFileInfo(self).dir().path());
}

QCoro::Task<QString> BundledAdb::withConnection(int port, Action action, Limits limits,
                                                bool targetingDevice) {
    if (m_closed) {
        throw serverUnavailable;
    }
    OpenExchanges::Entry entry(m_openExchanges);
    LoopbackSocket socket;
    AdbConnection connection(&socket);
    entry.attach(&socket);
    // The connect counts against the limit: on a port whose accept queue is full it never
    // completes.
    Deadline deadline(limits.exchange.value_or(limits.connect), [&socket] { socket.abort(); });
    try {
        co_await connection.connectTo(quint16(port));
    } catch (const SocketError& error) {
        if (deadline.expired()) {
            throw timedOut;
        }
        if (!m_closed && error.failure == SocketFailure::refused) {
            throw NothingListening();
        }
        throw serverUnavailable;
    }
    if (m_closed) {
        throw serverUnavailable;
    }
    if (!limits.exchange) {
        deadline.stop();
    }

    std::exception_ptr failure;
    QString result;
    try {
        result = co_await action(connection);
    } catch (...) {
        failure = std::current_exception();
    }
    deadline.stop();

    if (deadline.expired()) {
        throw timedOut;
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const SocketError&) {
            throw targetingDevice ? deviceGone : serverUnavailable;
        } catch (const AdbFailure& cut) {
            // A reply cut short tells of a device gone only on a device's connection; a host
            // request's reply is cut by the server going away.
            const bool cutShort = cut.issue == AdbIssue::deviceGone && cut.serverMessage.isEmpty();
            if (cutShort && !targetingDevice) {
                throw serverUnavailable;
            }
            throw;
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
    const Duration limit = timeout.value_or(m_timings.exchange);
    co_return co_await withConnection(port, action, {limit, limit}, targetingDevice);
}

QCoro::Task<QString> BundledAdb::exchangeAction(AdbConnection& connection, QString request,
                                                Reply reply, std::optional<UsbDevice> target) {
    if (target) {
        co_await switchTransport(connection, *target);
    }
    co_await connection.request(request);
    // g++ 12 miscompiles co_await inside a condition or a conditional expression, so every
    // co_await in this code base stands in a statement of its own (see async/README.md).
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
    return session && session == (session->shared ? m_sharedSession : m_privateServer.session());
}

void BundledAdb::checkSession(const AdbSessionPtr& session) const {
    if (m_closed || !isCurrent(session)) {
        throw serverUnavailable;
    }
}

// The Wi-Fi connections on the standard server are the connector's.
// Without a valid port there is no standard server to connect on, and so nothing connected.
QCoro::Task<std::optional<ConnectIssue>> BundledAdb::connectWireless(QString address) {
    if (m_invalidServerPort) {
        co_return ConnectIssue::invalidServerPort;
    }
    co_return co_await m_wireless.connect(address);
}

QCoro::Task<std::optional<ConnectIssue>> BundledAdb::connectWirelessOnce(QString address) {
    if (m_invalidServerPort) {
        co_return ConnectIssue::invalidServerPort;
    }
    co_return co_await m_wireless.connectOnce(address);
}

QCoro::Task<DisconnectOutcome> BundledAdb::disconnectWireless(QString address) {
    if (m_invalidServerPort) {
        co_return DisconnectOutcome::notConnected;
    }
    co_return co_await m_wireless.disconnect(address);
}

QCoro::Task<QList<WirelessDevice>> BundledAdb::wirelessDevices() {
    if (m_invalidServerPort) {
        co_return QList<WirelessDevice>();
    }
    co_return co_await m_wireless.devices();
}

// As `adb start-server` does it: the client starts a daemon in the user's own environment,
// detached from this process, and ends once that daemon answers; the daemon keeps the
// connections after the app has ended and is never stopped here. The client is waited for and
// stopped when its limit passes (on a port that accepts and never answers it hangs for good), so
// none is left behind.
QCoro::Task<WirelessConnector::Launch> BundledAdb::launchStandardServer(Duration limit) {
    using Launch = WirelessConnector::Launch;
    if (!QFileInfo(m_executable).isFile()) {
        co_return Launch::missingAdb;
    }
    QProcess launcher;
    launcher.setProgram(m_executable);
    launcher.setArguments(
        {QStringLiteral("-P"), QString::number(m_sharedPort), QStringLiteral("start-server")});
    launcher.setStandardInputFile(QProcess::nullDevice());
    launcher.setStandardOutputFile(QProcess::nullDevice());
    launcher.setStandardErrorFile(QProcess::nullDevice());
    launcher.start();
    if (!launcher.waitForStarted()) {
        co_return Launch::failed;
    }
    m_launcher = &launcher;
    const bool ended = co_await waitForExit(&launcher, limit);
    m_launcher = nullptr;
    if (!ended) {
        launcher.kill();
        co_await waitForExit(&launcher, m_timings.stopWait);
        co_return Launch::failed;
    }
    const bool succeeded =
        launcher.exitStatus() == QProcess::NormalExit && launcher.exitCode() == 0;
    co_return succeeded ? Launch::started : Launch::failed;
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
    m_wireless.stop();
    if (m_launcher) {
        m_launcher->kill();
        co_await waitForExit(m_launcher, m_timings.stopWait);
    }
    m_openExchanges.abortAll();
    m_sharedSession.reset();
    co_await m_privateServer.close();
    // The aborted exchanges unwind on the event loop; they still use this object until then.
    co_await m_openExchanges.allEnded();
}

} // namespace cordaway
