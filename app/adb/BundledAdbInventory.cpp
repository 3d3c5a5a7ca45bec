// Listing the USB devices of a server, and choosing which server answers.
#include "BundledAdb.h"

#include "AdbConnection.h"
#include "AdbIssue.h"
#include "DeviceListParsing.h"
#include "async/Deadline.h"
#include "async/FireAndForget.h"

namespace cordaway {

Inventory BundledAdb::parseInventory(const QString& typedListFrame) {
    return parsing::parseTypedList(typedListFrame);
}

QCoro::Task<Inventory> BundledAdb::inventory() {
    const PrivateAdbServer::Use use(m_privateServer);
    const AdbSessionPtr ready = m_privateServer.session();
    if (!ready) {
        const auto shared = co_await discoverShared(standardServerTakesOver());
        if (shared) {
            co_return Inventory(*shared);
        }
        const AdbSessionPtr started = co_await m_privateServer.startedSession();
        co_return co_await inventory(started);
    }
    Inventory result = co_await inventory(ready);
    if (result.devices.isEmpty()) {
        const auto shared = co_await discoverShared(false);
        if (shared) {
            co_await m_privateServer.stop();
            co_return Inventory(*shared);
        }
    }
    co_return result;
}

QCoro::Task<Inventory> BundledAdb::inventory(AdbSessionPtr session) {
    const QString text = co_await exchange(session->port, QStringLiteral("host:devices-l"),
                                           Reply::frame, std::nullopt, m_timings.listing);
    const parsing::LongListing listing = parsing::parseLongListing(text);
    Inventory result{listing.devices, listing.permissionIssue};
    if (!listing.unplacedSerials.isEmpty()) {
        std::optional<Inventory> typed;
        try {
            typed = co_await typedInventory(session->port);
        } catch (const AdbFailure& failure) {
            // Older servers do not know the typed list; the long listing is then the answer.
            if (failure.issue != AdbIssue::rejected) {
                throw;
            }
        }
        if (typed) {
            for (const UsbDevice& device : typed->devices) {
                const auto serial = listing.unplacedSerials.constFind(device.transportId);
                if (serial != listing.unplacedSerials.constEnd() && *serial == device.serial) {
                    result.devices.append(device);
                }
            }
            result.permissionIssue = result.permissionIssue || typed->permissionIssue;
        }
    }
    for (UsbDevice& device : result.devices) {
        device.session = session;
    }
    co_return result;
}

QCoro::Task<Inventory> BundledAdb::typedInventory(int port) {
    const QString frame = co_await exchange(port, QStringLiteral("host:track-devices-proto-text"),
                                            Reply::frame, std::nullopt);
    co_return parseInventory(frame);
}

QCoro::Task<std::optional<Inventory>> BundledAdb::discoverShared(bool adoptWithoutDevices) {
    if (m_invalidServerPort) {
        co_return std::nullopt;
    }
    const AdbSessionPtr session =
        m_sharedSession ? m_sharedSession
                        : std::make_shared<const AdbSession>(AdbSession{m_sharedPort, true});
    try {
        Inventory result = co_await inventory(session);
        if (result.devices.isEmpty() && !m_sharedSession && !adoptWithoutDevices) {
            // A shared server without USB devices is left alone.
            co_return std::nullopt;
        }
        if (!m_sharedSession) {
            co_await watchShared(session);
        }
        if (m_closed || m_sharedSession != session) {
            throw AdbFailure(AdbIssue::serverUnavailable);
        }
        co_return result;
    } catch (const AdbFailure&) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> BundledAdb::watchShared(AdbSessionPtr session) {
    PendingEvent established;
    fireAndForget(runWatch(session, established), "Watching the shared adb server");
    const std::exception_ptr failure = co_await established;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> BundledAdb::runWatch(AdbSessionPtr session, PendingEvent established) {
    const Action action = [this, session, established](AdbConnection& connection) {
        return watchAction(connection, session, established);
    };
    try {
        co_await withConnection(session->port, action, {m_timings.watchFirstFrame, std::nullopt},
                                false);
    } catch (...) {
        established.fail(std::current_exception());
    }
    // The watch ends when the shared server goes away; the next inventory looks anew.
    if (m_sharedSession == session) {
        m_sharedSession.reset();
    }
    established.fail(std::make_exception_ptr(AdbFailure(AdbIssue::serverUnavailable)));
}

QCoro::Task<QString> BundledAdb::watchAction(AdbConnection& connection, AdbSessionPtr session,
                                             PendingEvent established) {
    Deadline firstFrame(m_timings.watchFirstFrame, [&connection] { connection.abort(); });
    try {
        co_await connection.request(QStringLiteral("host:track-devices"));
        co_await connection.readFrame();
    } catch (...) {
        if (!firstFrame.expired()) {
            throw;
        }
    }
    if (firstFrame.expired()) {
        throw AdbFailure(AdbIssue::timedOut);
    }
    firstFrame.stop();
    if (m_closed) {
        throw AdbFailure(AdbIssue::serverUnavailable);
    }
    m_sharedSession = session;
    qCDebug(adbLog) << "using the shared adb server on port" << session->port;
    established.succeed();
    co_await connection.waitForDisconnect();
    co_return QString();
}

// The standard server the connector started answers. Both servers would want the same USB
// devices, so the private one stops as soon as nothing is in flight on it.
void BundledAdb::handOverToStandardServer() {
    if (m_closed) {
        return;
    }
    qCDebug(adbLog) << "the standard adb server this app started takes over the USB devices";
    m_handOverPending = true;
    m_privateServer.stopWhenIdle();
}

void BundledAdb::handedOver() {
    m_handOverPending = false;
    m_handOverGraceEnd = std::chrono::steady_clock::now() + m_timings.handOverGrace;
}

// A standard server that has just taken over may list nothing until it has claimed the USB
// devices; a private server started for that empty listing would contend with it again.
bool BundledAdb::standardServerTakesOver() const {
    return m_handOverPending ||
           (m_handOverGraceEnd && std::chrono::steady_clock::now() < *m_handOverGraceEnd);
}

} // namespace cordaway
