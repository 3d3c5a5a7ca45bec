#pragma once

#include "AdbTimings.h"
#include "ConnectIssue.h"
#include "DisconnectOutcome.h"
#include "WirelessDevice.h"
#include "async/SharedTask.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace cordaway {

// Connects the user's standard adb server, the one their own tools use, to switched devices,
// and reads back what it lists. A running server is used as it is, whatever its version: only
// the host protocol is spoken to it, so it is never killed or restarted (an adb client of
// another version would kill it). Only a refused connect on the standard port tells that no
// server runs; then one is started the way `adb start-server` does, once for all the connects
// of this connector, and left running after the app ends: it is the user's, like one they
// started. Whatever else holds the port (a server that does not answer in time, or a program
// that is not adb) is reported, and no server is started onto it.
class WirelessConnector {
public:
    using Duration = WirelessTimings::Duration;
    // One framed request to the standard server; fails with AdbFailure.
    using Request = std::function<QCoro::Task<QString>(QString request, Duration limit)>;
    enum class Launch { started, missingAdb, failed };
    // Runs `adb start-server` and waits for it within the limit; the client has ended, or been
    // stopped, when it completes.
    using LaunchServer = std::function<QCoro::Task<Launch>(Duration limit)>;
    // Told once a server this connector launched answers.
    using ServerStarted = std::function<void()>;

    WirelessConnector(Request request, LaunchServer launchServer, ServerStarted serverStarted,
                      WirelessTimings timings = {});

    // None once the server lists the address ("IP:port") as a ready device.
    QCoro::Task<std::optional<ConnectIssue>> connect(QString address);
    // The same with one connect request and no retry, and only while a server already answers
    // (none is started for it): a try in passing that cannot keep the server busy.
    QCoro::Task<std::optional<ConnectIssue>> connectOnce(QString address);
    // Ends the connection, or tells that the server has none to the address. Fails with
    // AdbFailure for any other answer (rejected), or none (nothing listening included).
    QCoro::Task<DisconnectOutcome> disconnect(QString address);
    // The network devices the standard server lists; none when nothing listens on its port.
    // Fails with AdbFailure when the server does not answer in time, or something else holds
    // the port.
    QCoro::Task<QList<WirelessDevice>> devices();
    // Ends the waits between attempts; later calls fail at once.
    void stop() { m_stopped = true; }

private:
    // What holds the standard port.
    enum class Occupant { server, nothing, silent, notAdb };

    QCoro::Task<std::optional<ConnectIssue>> ensureServer();
    QCoro::Task<std::optional<ConnectIssue>> startServer();
    QCoro::Task<Occupant> occupant();
    // Without retries, the first refusal or silence is the answer.
    QCoro::Task<std::optional<ConnectIssue>> attach(QString address, bool retries);
    QCoro::Task<std::optional<ConnectIssue>> verify(QString address);

    Request m_request;
    LaunchServer m_launchServer;
    ServerStarted m_serverStarted;
    WirelessTimings m_timings;
    // Connects that find no server share one start; one that failed is not tried again.
    std::optional<SharedTask<std::optional<ConnectIssue>>> m_serverStart;
    std::optional<ConnectIssue> m_serverStartFailure;
    bool m_stopped = false;
};

} // namespace cordaway
