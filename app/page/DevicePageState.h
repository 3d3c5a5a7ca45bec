#pragma once

#include "DevicePageView.h"
#include "DeviceResult.h"
#include "DeviceRowModel.h"
#include "OrderedMap.h"
#include "WirelessSection.h"

#include "adb/AdbBridge.h"
#include "adb/AutomaticMode.h"
#include "async/SharedTask.h"
#include "async/WorkQueue.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace cordaway {

class AppLifecycleListener;

// Everything the device page shows: the attached devices, polled once a period, the user's
// selection, the batches of enable requests with their per-device results, the automatic mode
// beside them, the Wi-Fi connections to the switched devices, and the orderly close of the bridge
// when the application exits or the page goes away. The derived values the screen binds to are one
// view, published whole after every change; the device cards are the rows model, the Wi-Fi devices
// section is the wifi object, fed from the same poll.
class DevicePageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The device page belongs to the AdbApp.")
    // Property types in full: Qt 6.4's QML tools match them by their qualified names.
    Q_PROPERTY(cordaway::DeviceRowModel* rows READ rows CONSTANT)
    Q_PROPERTY(cordaway::DevicePageView view READ view NOTIFY viewChanged)
    Q_PROPERTY(cordaway::WirelessSection* wifi READ wifi CONSTANT)

public:
    using Duration = std::chrono::milliseconds;
    static constexpr Duration defaultPollPeriod = std::chrono::seconds(1);

    // Starts polling at once and holds the application's exit until the bridge has closed. The
    // remembered Wi-Fi devices are kept in the preferences.
    DevicePageState(AdbBridge& adb, PreferencesStore& preferences,
                    Duration pollPeriod = defaultPollPeriod, QObject* parent = nullptr);
    ~DevicePageState() override;

    // One connect of the standard server to an address ("HOST:PORT"), as the connect queue runs
    // it. Neither function is called once the page is closing.
    struct ConnectRequest {
        QString address;
        // Called when the request's turn comes; false drops it unsent (what asked for it has
        // changed its mind meanwhile).
        std::function<bool()> begins = [] { return true; };
        // The outcome: none once the server lists the address as a ready device.
        std::function<void(std::optional<ConnectIssue>)> settled = [](std::optional<ConnectIssue>) {
        };
    };

    // The one way the page connects over Wi-Fi, for a switched device's card and any other
    // part of the page alike: requests go to the connect queue, which runs at most four at a
    // time in the order they came, apart from the switches, so a slow or refused connect never
    // holds up a batch.
    void queueConnect(ConnectRequest request);

    // Attached, ready, and not in the automatic mode's hands.
    bool canSelect(const QString& key) const;
    // The one close of the bridge, started by the first call.
    SharedTask<void> close();
    // Stops listening for the exit request and closes the bridge without waiting; once only.
    Q_INVOKABLE void dispose();

    Q_INVOKABLE void setSelected(const QString& key, bool selected);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();
    // The selected devices in inventory order.
    Q_INVOKABLE void enableSelected();
    // The attached, ready devices whose latest attempt failed, in inventory order, as a batch;
    // besides, every switched device whose connect failed, attached or not, is connected again
    // (not switched again) through the connect queue.
    Q_INVOKABLE void retryFailed();
    // Turns the automatic mode on or off, and remembers that in the preferences. While on (and
    // no other runner has it), every device that becomes ready is switched and connected as in a
    // batch, though outside the batch's progress and summary.
    Q_INVOKABLE void setAutomatic(bool on);
    // Asks for the device list again, also while polling is paused by a failure.
    Q_INVOKABLE void retry();
    // Connects this computer to an enabled device over Wi-Fi (again), through the connect queue,
    // or ends that connection.
    Q_INVOKABLE void connectWireless(const QString& key);
    Q_INVOKABLE void disconnectWireless(const QString& key);
    // Ends every Wi-Fi connection the page shows, in USB cards and in the Wi-Fi section.
    Q_INVOKABLE void disconnectAllWireless();

    DeviceRowModel* rows() const { return m_rows; }
    WirelessSection* wifi() const { return m_wifi; }
    const DevicePageView& view() const { return m_view; }

signals:
    // Any value of the view changed; the rows model reports its own changes.
    void viewChanged();

private:
    struct BatchSummary {
        int enabledCount = 0;
        int total = 0;
    };

    // Whether work that waited may still change the page: it exists and is not closing.
    static bool isCurrent(const QPointer<DevicePageState>& page);

    void tick();
    void startRefresh();
    QCoro::Task<void> refresh();
    void applyInventory(const Inventory& inventory);
    void applyPollFailure(AdbIssue issue);

    void startEnable(QList<UsbDevice> devices);
    QCoro::Task<void> enable(QList<UsbDevice> devices);
    void beginBatch(const QList<UsbDevice>& devices);
    void finishBatch();
    QCoro::Task<void> enableOne(std::shared_ptr<const QList<UsbDevice>> devices, qsizetype index);
    // One device's switch, for a batch and the automatic mode alike: its card follows it, and a
    // device that switched is handed to the connect queue.
    QCoro::Task<EnableOutcome> switchDevice(UsbDevice device);
    void record(const UsbDevice& device, Phase phase, std::optional<QString> address = {},
                std::optional<AdbIssue> issue = {});

    AutomaticMode::Hooks automaticHooks();
    QCoro::Task<void> restoreAutomatic(PreferencesStore& preferences);
    QCoro::Task<void> saveAutomatic(bool on);
    int automaticConnectedCount() const;

    static QCoro::Task<void> runConnect(QPointer<DevicePageState> self, ConnectRequest request);
    // Hands a switched device with an address to the connect queue, unless it is connected or on
    // its way there.
    void queueDeviceConnect(const QString& key);
    QCoro::Task<void> disconnectDevice(QString key);
    // Set the link of the device's result when its state is still the one the work began from:
    // updateWireless publishes the change, setWireless only says whether there was one.
    void updateWireless(const QString& key, const WirelessLink& from, const WirelessLink& to);
    bool setWireless(const QString& key, const WirelessLink& from, const WirelessLink& to);
    int usbCardConnectedCount() const;
    // The addresses the USB cards show, so that the Wi-Fi section does not show them again.
    QSet<QString> usbCardAddresses() const;
    void startWirelessRefresh();
    QCoro::Task<void> refreshWireless();
    void applyWirelessDevices(const QList<WirelessDevice>& listed);

    QList<UsbDevice> selectableDevices() const;
    QList<UsbDevice> selectedDevices() const;
    QList<UsbDevice> failedDevices() const;
    // Switched devices whose connect failed, attached or not, in row order.
    QStringList connectFailedKeys() const;
    int batchConnectedCount() const;
    int batchCount(std::initializer_list<Phase> phases) const;
    QStringList rowKeys() const;
    QList<DeviceRow> currentRows(bool selectionEditable) const;
    DevicePageView currentView() const;
    // Ends every state update: the derived values and rows follow the state.
    void publish();

    AdbBridge& m_adb;
    PreferencesStore& m_preferences;
    OrderedMap<DeviceResult> m_results;
    QSet<QString> m_selected;
    OrderedMap<UsbDevice> m_devices;
    QTimer* m_poll;
    std::unique_ptr<AppLifecycleListener> m_lifecycle;
    std::optional<SharedTask<void>> m_closing;
    std::optional<AdbIssue> m_pollIssue;
    bool m_permissionIssue = false;
    bool m_refreshing = false;
    bool m_refreshingWireless = false;
    quint64 m_wirelessAttempts = 0;
    bool m_loading = true;
    bool m_retrying = false;
    bool m_busy = false;
    QStringList m_batch;
    std::optional<BatchSummary> m_summary;
    // Every switch, of a batch or of the automatic mode, goes through this one queue: its limit of
    // four holds for all of them together.
    WorkQueue m_switches{"Enabling wireless debugging"};
    WorkQueue m_connects{"Connecting over Wi-Fi"};
    AutomaticMode m_automatic;
    // The user chose before the saved setting was read; the choice stands.
    bool m_automaticChosen = false;
    bool m_disposed = false;
    DeviceRowModel* m_rows;
    WirelessSection* m_wifi;
    DevicePageView m_view;
};

} // namespace cordaway
