#pragma once

#include "ConnectIssue.h"
#include "WirelessDevice.h"
#include "async/SharedTask.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace cordaway {

// The time limits are part of the behaviour; tests shorten them to stay quick.
struct WirelessTimings {
    using Duration = std::chrono::milliseconds;
    // adbd restarts after the switch and refuses connections until it listens again.
    Duration refusalRetry{500};
    Duration refusalWindow{10000};
    // Above the 10 s after which adb itself gives up on an address that does not answer.
    Duration attemptLimit{12000};
    // An address that did not answer is tried this many times in all.
    int unreachableAttempts = 2;
    // A new connection is listed as offline until the device has answered.
    Duration verifyWindow{5000};
    Duration verifyInterval{250};
    Duration listing{2000};
    Duration probe{400};
    Duration serverStartWindow{10000};
    Duration serverProbeInterval{100};
};

// Connects the user's standard adb server, the one their own tools use, to switched devices,
// and reads back what it lists. A running server is used as it is, whatever its version: only
// the host protocol is spoken to it, so it is never killed or restarted (an adb client of
// another version would kill it). When none runs, one is started the way `adb start-server`
// does, and left running after the app ends: it is the user's, like one they started.
class WirelessConnector {
public:
    using Duration = WirelessTimings::Duration;
    // One framed request to the standard server; fails with AdbFailure.
    using Request = std::function<QCoro::Task<QString>(QString request, Duration limit)>;
    enum class Launch { started, missingAdb, failed };
    using LaunchServer = std::function<Launch()>;
    // Told once a server this connector launched answers.
    using ServerStarted = std::function<void()>;

    WirelessConnector(Request request, LaunchServer launchServer, ServerStarted serverStarted,
                      WirelessTimings timings = {});

    // None once the server lists the address ("IP:port") as a ready device.
    QCoro::Task<std::optional<ConnectIssue>> connect(QString address);
    // The same with one connect request and no retry, and only while a server already answers
    // (none is started for it): a try in passing that cannot keep the server busy.
    QCoro::Task<std::optional<ConnectIssue>> connectOnce(QString address);
    // Ends the connection; an address that is not connected, or no server, leaves nothing to do.
    // Fails with AdbFailure when the server does not answer in time.
    QCoro::Task<void> disconnect(QString address);
    // The network devices the standard server lists; none when no server runs. Fails with
    // AdbFailure when the server does not answer in time.
    QCoro::Task<QList<WirelessDevice>> devices();
    // Ends the waits between attempts; later calls fail at once.
    void stop() { m_stopped = true; }

private:
    QCoro::Task<std::optional<ConnectIssue>> ensureServer();
    QCoro::Task<std::optional<ConnectIssue>> startServer();
    QCoro::Task<bool> answers();
    // Without retries, the first refusal or silence is the answer.
    QCoro::Task<std::optional<ConnectIssue>> attach(QString address, bool retries);
    QCoro::Task<std::optional<ConnectIssue>> verify(QString address);

    Request m_request;
    LaunchServer m_launchServer;
    ServerStarted m_serverStarted;
    WirelessTimings m_timings;
    // Connects that find no server at the same time share one start.
    std::optional<SharedTask<std::optional<ConnectIssue>>> m_serverStart;
    bool m_stopped = false;
};

} // namespace cordaway
