#pragma once

#include "ConnectIssueText.h"
#include "RememberedDevices.h"
#include "WirelessRow.h"
#include "WirelessRowModel.h"

#include "adb/AdbBridge.h"
#include "async/PendingEvent.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace cordaway {

// The Wi-Fi devices section of the device page: the network devices the standard adb server
// lists, the devices remembered from before, the app's requests to them and the address field.
// The page hands it each listing and the addresses its USB cards show; connects the user asks for
// go to the page's connect queue, and the single tries at start run in a lane of their own that
// waits until that queue is idle before each try.
class WirelessSection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Wi-Fi section belongs to the device page.")
    Q_PROPERTY(cordaway::WirelessRowModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool connectAllVisible READ connectAllVisible NOTIFY changed)
    Q_PROPERTY(int connectedCount READ connectedCount NOTIFY changed)
    Q_PROPERTY(QString addressErrorKey READ addressErrorKey NOTIFY changed)
    Q_PROPERTY(QString addressErrorValue READ addressErrorValue NOTIFY changed)
    Q_PROPERTY(bool addressBusy READ addressBusy NOTIFY changed)

public:
    using Settled = std::function<void(std::optional<ConnectIssue>)>;
    // Queues a connect; settled is called with its outcome, unless the page closes first.
    using Connect = std::function<void(QString address, Settled settled)>;
    // Completes once no queued connect runs or waits.
    using ConnectsIdle = std::function<QCoro::Task<void>()>;
    using Clock = std::function<QDateTime()>;
    // How long a device this app connected is tried again at start.
    static constexpr std::chrono::hours quietWindow{24 * 7};

    WirelessSection(AdbBridge& adb, PreferencesStore& preferences, Connect connect,
                    ConnectsIdle connectsIdle, Clock now = &QDateTime::currentDateTimeUtc,
                    QObject* parent = nullptr);
    // Lets a lane still waiting for the first listing end.
    ~WirelessSection() override;

    // Reads the remembered devices, then, once the first listing is in, tries each this app
    // connected lately that the server does not list, once, quietly.
    QCoro::Task<void> start();
    void applyListing(const QList<WirelessDevice>& listed);
    void setUsbCardAddresses(const QSet<QString>& addresses);
    // A device the page connected after switching it: remembered with its USB serial.
    void rememberConnected(const QString& address, const std::optional<QString>& model,
                           const std::optional<QString>& usbSerial);
    // No request starts once the page closes.
    void close();

    Q_INVOKABLE void connectDevice(const QString& address);
    Q_INVOKABLE void disconnectDevice(const QString& address);
    Q_INVOKABLE void forgetDevice(const QString& address);
    Q_INVOKABLE void connectAll();
    // The address field: an entry that is not an address is refused without a request.
    Q_INVOKABLE void connectAddress(const QString& text);

    WirelessRowModel* rows() const { return m_rows; }
    bool connectAllVisible() const;
    int connectedCount() const;
    // The address field's message, as a catalogue key and its one value for a text that has one.
    QString addressErrorKey() const { return m_addressError.key; }
    QString addressErrorValue() const { return m_addressError.value; }
    bool addressBusy() const { return m_addressBusy; }
    // The addresses listed as ready, for Disconnect all.
    QStringList connectedAddresses() const;

signals:
    void changed();

private:
    void connectByUser(const QString& address, bool fromField);
    void settleUserConnect(const QString& address, bool fromField,
                           std::optional<ConnectIssue> issue);
    QCoro::Task<void> disconnect(QString address);
    QCoro::Task<void> forget(QString address);
    QCoro::Task<void> quietLane();
    QCoro::Task<void> remember(RememberedDevice device);
    // Seen connected now; by this app's own connect when byApp.
    RememberedDevice sighting(const QString& address, const std::optional<QString>& model,
                              const std::optional<QString>& usbSerial, bool byApp) const;
    void markConnected(const QString& address, const std::optional<QString>& model);
    const WirelessDevice* listedAt(const QString& address) const;
    const WirelessRow* rowAt(const QString& address) const;
    void publish();

    AdbBridge& m_adb;
    RememberedDevices m_remembered;
    Connect m_connect;
    ConnectsIdle m_connectsIdle;
    Clock m_now;
    QList<WirelessDevice> m_listed;
    QHash<QString, WirelessAttempt> m_attempts;
    QSet<QString> m_usbCardAddresses;
    // The first listing has come in (or the page closes before it does).
    PendingEvent m_firstListing;
    bool m_closed = false;
    StatusText m_addressError;
    bool m_addressBusy = false;
    WirelessRowModel* m_rows;
};

} // namespace cordaway
