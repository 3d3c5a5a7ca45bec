#include "WirelessConnector.h"

#include "AdbIssue.h"
#include "DeviceListParsing.h"
#include "NetworkAddress.h"
#include "async/PreciseSleep.h"

#include <algorithm>

namespace cordaway {

namespace {

using Clock = std::chrono::steady_clock;

// What adb's host:connect answers, in one frame of text.
enum class ConnectReply { connected, refused, unreachable, unresolved };

ConnectReply connectReply(const QString& text) {
    if (text.startsWith(u"connected to ") || text.startsWith(u"already connected to ")) {
        return ConnectReply::connected;
    }
    if (text.contains(u"Connection refused")) {
        return ConnectReply::refused;
    }
    if (text.startsWith(u"failed to resolve host")) {
        return ConnectReply::unresolved;
    }
    return ConnectReply::unreachable;
}

ConnectIssue connectIssue(AdbIssue issue) {
    switch (issue) {
    case AdbIssue::timedOut:
        return ConnectIssue::timedOut;
    case AdbIssue::rejected:
        return ConnectIssue::unreachable;
    default:
        return ConnectIssue::serverUnavailable;
    }
}

bool isNetworkAddress(const QString& serial) {
    return serial.contains(u':');
}

} // namespace

WirelessConnector::WirelessConnector(Request request, LaunchServer launchServer,
                                     ServerStarted serverStarted, WirelessTimings timings)
    : m_request(std::move(request))
    , m_launchServer(std::move(launchServer))
    , m_serverStarted(std::move(serverStarted))
    , m_timings(timings) {}

QCoro::Task<std::optional<ConnectIssue>> WirelessConnector::connect(QString address) {
    const std::optional<ConnectIssue> serverIssue = co_await ensureServer();
    if (serverIssue) {
        co_return serverIssue;
    }
    const std::optional<ConnectIssue> attachIssue = co_await attach(address, true);
    if (attachIssue) {
        co_return attachIssue;
    }
    co_return co_await verify(address);
}

QCoro::Task<std::optional<ConnectIssue>> WirelessConnector::connectOnce(QString address) {
    const Occupant found = co_await occupant();
    if (found != Occupant::server) {
        co_return found == Occupant::silent ? ConnectIssue::timedOut
                                            : ConnectIssue::serverUnavailable;
    }
    const std::optional<ConnectIssue> attachIssue = co_await attach(address, false);
    if (attachIssue) {
        co_return attachIssue;
    }
    co_return co_await verify(address);
}

// Only a refusal means that nothing listens. A port that accepts and then does not answer in
// time, or answers as something else, has an occupant that no start could replace: adb's own
// client would hang on it, or kill a server of another version.
QCoro::Task<WirelessConnector::Occupant> WirelessConnector::occupant() {
    try {
        co_await m_request(QStringLiteral("host:version"), m_timings.probe);
    } catch (const NothingListening&) {
        co_return Occupant::nothing;
    } catch (const AdbFailure& failure) {
        co_return failure.issue == AdbIssue::timedOut ? Occupant::silent : Occupant::notAdb;
    }
    co_return Occupant::server;
}

QCoro::Task<std::optional<ConnectIssue>> WirelessConnector::ensureServer() {
    const Occupant found = co_await occupant();
    switch (found) {
    case Occupant::server:
        co_return std::nullopt;
    case Occupant::silent:
        co_return ConnectIssue::timedOut;
    case Occupant::notAdb:
        co_return ConnectIssue::serverUnavailable;
    case Occupant::nothing:
        break;
    }
    if (m_serverStartFailure) {
        co_return m_serverStartFailure;
    }
    if (!m_serverStart || m_serverStart->isDone()) {
        m_serverStart = SharedTask<std::optional<ConnectIssue>>(startServer());
    }
    const SharedTask<std::optional<ConnectIssue>> start = *m_serverStart;
    co_return co_await start.result();
}

QCoro::Task<std::optional<ConnectIssue>> WirelessConnector::startServer() {
    const auto end = Clock::now() + m_timings.serverStartWindow;
    const Launch launched = co_await m_launchServer(m_timings.serverStartWindow);
    std::optional<ConnectIssue> issue = ConnectIssue::serverUnavailable;
    if (launched == Launch::missingAdb) {
        issue = ConnectIssue::missingAdb;
    }
    while (launched == Launch::started && !m_stopped) {
        const Occupant found = co_await occupant();
        if (found == Occupant::server) {
            m_serverStarted();
            co_return std::nullopt;
        }
        if (Clock::now() + m_timings.serverProbeInterval > end) {
            break;
        }
        co_await preciseSleep(m_timings.serverProbeInterval);
    }
    m_serverStartFailure = issue;
    co_return issue;
}

QCoro::Task<std::optional<ConnectIssue>> WirelessConnector::attach(QString address, bool retries) {
    const auto refusalsEnd = Clock::now() + m_timings.refusalWindow;
    int unanswered = 0;
    while (!m_stopped) {
        QString reply;
        try {
            reply = co_await m_request(QStringLiteral("host:connect:") + address,
                                       m_timings.attemptLimit);
        } catch (const AdbFailure& failure) {
            co_return connectIssue(failure.issue);
        }
        switch (connectReply(reply)) {
        case ConnectReply::connected:
            co_return std::nullopt;
        case ConnectReply::refused: {
            // The window is a minimum: the last wait is cut short so that one attempt falls at
            // its very end, and only a refusal then gives up.
            const auto now = Clock::now();
            if (!retries || now >= refusalsEnd) {
                co_return ConnectIssue::unreachable;
            }
            co_await preciseSleep(std::min<Duration>(
                m_timings.refusalRetry, std::chrono::ceil<Duration>(refusalsEnd - now)));
            break;
        }
        case ConnectReply::unreachable:
            if (!retries || ++unanswered >= m_timings.unreachableAttempts) {
                co_return ConnectIssue::unreachable;
            }
            break;
        case ConnectReply::unresolved:
            co_return ConnectIssue::unreachable;
        }
    }
    co_return ConnectIssue::serverUnavailable;
}

QCoro::Task<std::optional<ConnectIssue>> WirelessConnector::verify(QString address) {
    const auto end = Clock::now() + m_timings.verifyWindow;
    std::optional<UsbState> lastState;
    while (!m_stopped) {
        QList<WirelessDevice> listed;
        try {
            listed = co_await devices();
        } catch (const AdbFailure& failure) {
            co_return connectIssue(failure.issue);
        }
        // adb lists "[::1]:5555" as "::1:5555".
        const auto found = std::find_if(listed.begin(), listed.end(), [&](const auto& device) {
            return withoutBrackets(device.address) == withoutBrackets(address);
        });
        if (found != listed.end()) {
            if (found->state == UsbState::ready) {
                co_return std::nullopt;
            }
            lastState = found->state;
        }
        if (Clock::now() + m_timings.verifyInterval > end) {
            break;
        }
        co_await preciseSleep(m_timings.verifyInterval);
    }
    co_return lastState == UsbState::unauthorized ? ConnectIssue::unauthorized
                                                  : ConnectIssue::unreachable;
}

// adb answers "disconnected H:P", or FAIL "no such device 'H:P'" for an address it has no
// connection to; nothing else tells that the connection is gone.
QCoro::Task<DisconnectOutcome> WirelessConnector::disconnect(QString address) {
    QString reply;
    try {
        reply = co_await m_request(QStringLiteral("host:disconnect:") + address, m_timings.listing);
    } catch (const AdbFailure& failure) {
        if (failure.serverMessage.startsWith(u"no such device")) {
            co_return DisconnectOutcome::notConnected;
        }
        if (!failure.serverMessage.isEmpty()) {
            throw AdbFailure(AdbIssue::rejected, failure.serverMessage);
        }
        throw;
    }
    if (!reply.startsWith(u"disconnected ")) {
        throw AdbFailure(AdbIssue::rejected);
    }
    co_return DisconnectOutcome::disconnected;
}

QCoro::Task<QList<WirelessDevice>> WirelessConnector::devices() {
    QString frame;
    try {
        frame = co_await m_request(QStringLiteral("host:devices-l"), m_timings.listing);
    } catch (const NothingListening&) {
        co_return QList<WirelessDevice>();
    }
    const parsing::LongListing listing = parsing::parseLongListing(frame);
    QList<WirelessDevice> devices;
    for (auto it = listing.unplacedEntries.cbegin(); it != listing.unplacedEntries.cend(); ++it) {
        if (isNetworkAddress(it.key())) {
            devices.append({it.key(), it->state, it->model});
        }
    }
    std::sort(devices.begin(), devices.end(),
              [](const auto& a, const auto& b) { return a.address < b.address; });
    co_return devices;
}

} // namespace cordaway
