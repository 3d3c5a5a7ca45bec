#pragma once

#include "AdbBridge.h"
#include "AdbTimings.h"
#include "OpenExchanges.h"
#include "PrivateAdbServer.h"
#include "StandardServerPort.h"
#include "WirelessConnector.h"
#include "async/PendingEvent.h"
#include "async/SharedTask.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace cordaway {

class AdbConnection;

// Development diagnostics of the bridge: which server it uses and how the private one starts.
// Off by default; QT_LOGGING_RULES="cordaway.adb.debug=true" shows them on stderr.
Q_DECLARE_LOGGING_CATEGORY(adbLog)

struct BundledAdbOptions {
    // Empty means the adb findAdbExecutable finds for the running executable.
    QString executable;
    // The standard server's port: the shared server is looked for there, and Wi-Fi connections
    // are made there, where the user's own tools see them.
    quint16 sharedPort = defaultStandardServerPort;
    // Set to ANDROID_ADB_SERVER_PORT's value when adb refuses it: then there is no standard
    // server to use (sharedPort is not used), the USB devices are listed by the private server
    // only, none is started on any port, and every Wi-Fi connect fails with invalidServerPort.
    std::optional<QString> invalidServerPort;
    AdbTimings timings;
    WirelessTimings wireless;
};

// The app's one gateway to the Android Debug Bridge. It lists the USB devices of a shared adb
// server that already runs (only while that server lists one) or of a private server it starts
// from the adb executable next to the app, and switches a device to TCP/IP mode. Once it has
// started the standard server itself for a Wi-Fi connection, that server takes over the USB
// devices: two servers would contend for them. Every request
// travels over its own connection; every expected failure is an AdbFailure. The private
// server's start and stop are PrivateAdbServer's; the exchanges a close ends are OpenExchanges';
// the Wi-Fi connections on the standard server are WirelessConnector's.
class BundledAdb : public QObject, public AdbBridge {
    Q_OBJECT
public:
    using Duration = AdbTimings::Duration;
    using Options = BundledAdbOptions;
    using Timings = AdbTimings;
    using HomeDirectoryProvider = PrivateAdbServer::HomeDirectoryProvider;

    explicit BundledAdb(HomeDirectoryProvider homeDirectory, Options options = {},
                        QObject* parent = nullptr);
    ~BundledAdb() override;

    QCoro::Task<Inventory> inventory() override;
    QCoro::Task<std::optional<QString>> enable(UsbDevice device) override;
    QCoro::Task<std::optional<ConnectIssue>> connectWireless(QString address) override;
    QCoro::Task<std::optional<ConnectIssue>> connectWirelessOnce(QString address) override;
    QCoro::Task<DisconnectOutcome> disconnectWireless(QString address) override;
    QCoro::Task<QList<WirelessDevice>> wirelessDevices() override;
    // Ends every open exchange, stops a private server it started and completes once nothing
    // runs on this object any more; it must have completed before the object is destroyed.
    // Every caller waits for the one close: a command that ends while a signal closes the bridge
    // must not exit before the private server has stopped.
    QCoro::Task<void> close() override;

    // The adb the app uses unless told otherwise: see findAdbExecutable.
    static QString bundledExecutable();
    static Inventory parseInventory(const QString& typedListFrame);
    static std::optional<QString> lanAddress(const QString& addressCommandOutput);

private:
    using Action = std::function<QCoro::Task<QString>(AdbConnection&)>;
    // What answers a request: one length-prefixed frame (host services), or everything the
    // server sends until it closes the connection (device services).
    enum class Reply { frame, rawOutput };

    // A request on its own connection. With a target the connection first switches to that
    // device's transport.
    QCoro::Task<QString> exchange(int port, QString request, Reply reply,
                                  std::optional<UsbDevice> target,
                                  std::optional<Duration> timeout = std::nullopt);
    QCoro::Task<QString> exchangeAction(AdbConnection& connection, QString request, Reply reply,
                                        std::optional<UsbDevice> target);
    // The connect is bounded by its own limit, or by the exchange's when there is one: then the
    // limit covers the connect and the action together. A connection without an exchange limit
    // (the watch) runs for as long as the action does.
    struct Limits {
        Duration connect;
        std::optional<Duration> exchange;
    };
    // Fails with NothingListening only when the connect is refused.
    QCoro::Task<QString> withConnection(int port, Action action, Limits limits,
                                        bool targetingDevice);
    QCoro::Task<void> switchTransport(AdbConnection& connection, const UsbDevice& target);
    void checkSession(const AdbSessionPtr& session) const;
    bool isCurrent(const AdbSessionPtr& session) const;
    QCoro::Task<void> shutDown();

    QCoro::Task<Inventory> inventory(AdbSessionPtr session);
    QCoro::Task<Inventory> typedInventory(int port);
    // The shared server's listing once adopted; one without USB devices is adopted only when
    // asked to.
    QCoro::Task<std::optional<Inventory>> discoverShared(bool adoptWithoutDevices);
    void handOverToStandardServer();
    void handedOver();
    bool standardServerTakesOver() const;
    QCoro::Task<void> watchShared(AdbSessionPtr session);
    QCoro::Task<void> runWatch(AdbSessionPtr session, PendingEvent established);
    QCoro::Task<QString> watchAction(AdbConnection& connection, AdbSessionPtr session,
                                     PendingEvent established);
    QCoro::Task<std::optional<QString>> readAddress(UsbDevice device);
    QCoro::Task<WirelessConnector::Launch> launchStandardServer(Duration limit);

    QString m_executable;
    quint16 m_sharedPort;
    std::optional<QString> m_invalidServerPort;
    Timings m_timings;
    OpenExchanges m_openExchanges;
    PrivateAdbServer m_privateServer;
    AdbSessionPtr m_sharedSession;
    bool m_closed = false;
    std::optional<SharedTask<void>> m_closing;
    // From the moment the standard server this app started answers until the private server has
    // stopped; then, until the grace ends, that server is given time to claim the USB devices.
    bool m_handOverPending = false;
    std::optional<std::chrono::steady_clock::time_point> m_handOverGraceEnd;
    // The `adb start-server` client while it runs; close stops it.
    QPointer<QProcess> m_launcher;
    WirelessConnector m_wireless;
};

} // namespace cordaway
