#include "BundledAdb.h"

#include "AdbConnection.h"
#include "AdbExecutable.h"
#include "AdbIssue.h"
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
          [this] { return launchStandardServer(); }, [this] { handOverToStandardServer(); },
          options.wireless) {
    connect(&m_privateServer, &PrivateAdbServer::stoppedWhenIdle, this, &BundledAdb::handedOver);
}

BundledAdb::~BundledAdb() = default;

QString BundledAdb::bundledExecutable() {
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return findAdbExecutable(QFileInfo(self).dir().path());
}

quint16 BundledAdb::standardServerPort() {
    constexpr quint16 defaultPort = 5037;
    const QString text = qEnvironmentVariable("ANDROID_ADB_SERVER_PORT").trimmed();
    bool valid = false;
    const uint port = text.toUInt(&valid, 10);
    return valid && port > 0 && port <= 65535 ? quint16(port) : defaultPort;
}

QCoro::Task<QString> BundledAdb::withConnection(int port, Action action,
                                                std::optional<Duration> timeout,
                                                bool targetingDevice) {
    if (m_closed) {
        throw serverUnavailable;
    }
    OpenExchanges::Entry entry(m_openExchanges);
    LoopbackSocket socket;
    AdbConnection connection(&socket);
    try {
        co_await connection.connectTo(quint16(port));
    } catch (const SocketError&) {
        throw serverUnavailable;
    }
    if (m_closed) {
        throw serverUnavailable;
    }
    entry.attach(&socket);

    Deadline deadline(timeout, [&socket] { socket.abort(); });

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
QCoro::Task<std::optional<ConnectIssue>> BundledAdb::connectWireless(QString address) {
    co_return co_await m_wireless.connect(address);
}

QCoro::Task<void> BundledAdb::disconnectWireless(QString address) {
    co_await m_wireless.disconnect(address);
}

QCoro::Task<QList<WirelessDevice>> BundledAdb::wirelessDevices() {
    co_return co_await m_wireless.devices();
}

// As `adb start-server` does it: a daemon in the user's own environment, detached from this
// process, so it keeps the connections after the app has ended. It is never stopped here.
WirelessConnector::Launch BundledAdb::launchStandardServer() const {
    if (!QFileInfo(m_executable).isFile()) {
        return WirelessConnector::Launch::missingAdb;
    }
    QProcess launcher;
    launcher.setProgram(m_executable);
    launcher.setArguments(
        {QStringLiteral("-P"), QString::number(m_sharedPort), QStringLiteral("start-server")});
    launcher.setStandardInputFile(QProcess::nullDevice());
    launcher.setStandardOutputFile(QProcess::nullDevice());
    launcher.setStandardErrorFile(QProcess::nullDevice());
    return launcher.startDetached() ? WirelessConnector::Launch::started
                                    : WirelessConnector::Launch::failed;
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
    m_openExchanges.abortAll();
    m_sharedSession.reset();
    co_await m_privateServer.close();
    // The aborted exchanges unwind on the event loop; they still use this object until then.
    co_await m_openExchanges.allEnded();
}

} // namespace cordaway
