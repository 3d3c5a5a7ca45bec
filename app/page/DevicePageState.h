#pragma once

#include "DeviceResult.h"
#include "DeviceRowModel.h"
#include "OrderedMap.h"

#include "adb/AdbBridge.h"
#include "async/SharedTask.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>

namespace cordaway {

class AppLifecycleListener;

// Everything the device page shows: the attached devices, polled once a period, the user's
// selection, the batches of enable requests with their per-device results, and the orderly close
// of the bridge when the application exits or the page goes away. The derived values the screen
// binds to are properties; the device cards are the rows model.
class DevicePageState : public QObject {
    Q_OBJECT
    Q_PROPERTY(DeviceRowModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The issue's name (its catalogue key); empty while polling works.
    Q_PROPERTY(QString pollIssue READ pollIssue NOTIFY pollIssueChanged)
    Q_PROPERTY(bool permissionIssue READ permissionIssue NOTIFY permissionIssueChanged)
    // The issue the failure card shows; empty when there is no card.
    Q_PROPERTY(QString failureIssue READ failureIssue NOTIFY failureIssueChanged)
    Q_PROPERTY(bool placeholderVisible READ placeholderVisible NOTIFY placeholderVisibleChanged)
    Q_PROPERTY(int selectableCount READ selectableCount NOTIFY selectableCountChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(int failedCount READ failedCount NOTIFY failedCountChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY allSelectedChanged)
    Q_PROPERTY(bool selectAllVisible READ selectAllVisible NOTIFY selectAllVisibleChanged)
    Q_PROPERTY(bool selectionEditable READ selectionEditable NOTIFY selectionEditableChanged)
    Q_PROPERTY(bool canEnable READ canEnable NOTIFY canEnableChanged)
    Q_PROPERTY(bool retryFailedVisible READ retryFailedVisible NOTIFY retryFailedVisibleChanged)
    Q_PROPERTY(bool retryFailedEnabled READ retryFailedEnabled NOTIFY retryFailedEnabledChanged)
    Q_PROPERTY(bool statusVisible READ statusVisible NOTIFY statusVisibleChanged)
    Q_PROPERTY(int doneCount READ doneCount NOTIFY doneCountChanged)
    Q_PROPERTY(int batchTotal READ batchTotal NOTIFY batchTotalChanged)
    Q_PROPERTY(bool summaryVisible READ summaryVisible NOTIFY summaryVisibleChanged)
    Q_PROPERTY(int summaryEnabledCount READ summaryEnabledCount NOTIFY summaryEnabledCountChanged)
    Q_PROPERTY(int summaryTotal READ summaryTotal NOTIFY summaryTotalChanged)

public:
    using Duration = std::chrono::milliseconds;
    static constexpr Duration defaultPollPeriod = std::chrono::seconds(1);

    // Starts polling at once and holds the application's exit until the bridge has closed.
    explicit DevicePageState(AdbBridge& adb, Duration pollPeriod = defaultPollPeriod,
                             QObject* parent = nullptr);
    ~DevicePageState() override;

    // Attached and ready.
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
    // The attached, ready devices whose latest attempt failed, in inventory order.
    Q_INVOKABLE void retryFailed();
    // Asks for the device list again, also while polling is paused by a failure.
    Q_INVOKABLE void retry();
    // Connects this computer to an enabled device over Wi-Fi again, or ends that connection.
    Q_INVOKABLE void connectWireless(const QString& key);
    Q_INVOKABLE void disconnectWireless(const QString& key);

    DeviceRowModel* rows() const { return m_rows; }
    bool loading() const { return m_shown.loading; }
    bool busy() const { return m_shown.busy; }
    QString pollIssue() const { return m_shown.pollIssue; }
    bool permissionIssue() const { return m_shown.permissionIssue; }
    QString failureIssue() const { return m_shown.failureIssue; }
    bool placeholderVisible() const { return m_shown.placeholderVisible; }
    int selectableCount() const { return m_shown.selectableCount; }
    int selectedCount() const { return m_shown.selectedCount; }
    int failedCount() const { return m_shown.failedCount; }
    bool allSelected() const { return m_shown.allSelected; }
    bool selectAllVisible() const { return m_shown.selectAllVisible; }
    bool selectionEditable() const { return m_shown.selectionEditable; }
    bool canEnable() const { return m_shown.canEnable; }
    bool retryFailedVisible() const { return m_shown.retryFailedVisible; }
    bool retryFailedEnabled() const { return m_shown.retryFailedEnabled; }
    bool statusVisible() const { return m_shown.statusVisible; }
    int doneCount() const { return m_shown.doneCount; }
    int batchTotal() const { return m_shown.batchTotal; }
    bool summaryVisible() const { return m_shown.summaryVisible; }
    int summaryEnabledCount() const { return m_shown.summaryEnabledCount; }
    int summaryTotal() const { return m_shown.summaryTotal; }

signals:
    void loadingChanged();
    void busyChanged();
    void pollIssueChanged();
    void permissionIssueChanged();
    void failureIssueChanged();
    void placeholderVisibleChanged();
    void selectableCountChanged();
    void selectedCountChanged();
    void failedCountChanged();
    void allSelectedChanged();
    void selectAllVisibleChanged();
    void selectionEditableChanged();
    void canEnableChanged();
    void retryFailedVisibleChanged();
    void retryFailedEnabledChanged();
    void statusVisibleChanged();
    void doneCountChanged();
    void batchTotalChanged();
    void summaryVisibleChanged();
    void summaryEnabledCountChanged();
    void summaryTotalChanged();

private:
    struct BatchSummary {
        int enabledCount = 0;
        int total = 0;
    };

    // The values the screen binds to, as last published.
    struct Shown {
        bool loading = true;
        bool busy = false;
        QString pollIssue;
        bool permissionIssue = false;
        QString failureIssue;
        bool placeholderVisible = true;
        int selectableCount = 0;
        int selectedCount = 0;
        int failedCount = 0;
        bool allSelected = false;
        bool selectAllVisible = false;
        bool selectionEditable = true;
        bool canEnable = false;
        bool retryFailedVisible = false;
        bool retryFailedEnabled = true;
        bool statusVisible = false;
        int doneCount = 0;
        int batchTotal = 0;
        bool summaryVisible = false;
        int summaryEnabledCount = 0;
        int summaryTotal = 0;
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
    void record(const UsbDevice& device, Phase phase, std::optional<QString> address = {},
                std::optional<AdbIssue> issue = {});

    QCoro::Task<void> connectDevice(QString key);
    QCoro::Task<void> disconnectDevice(QString key);
    // Sets the link of the device's result when its state is still the one the work began from.
    void updateWireless(const QString& key, const WirelessLink& from, const WirelessLink& to);
    bool anyConnected() const;
    void startWirelessRefresh();
    QCoro::Task<void> refreshWireless();
    void applyWirelessDevices(const QList<WirelessDevice>& listed);

    QList<UsbDevice> selectableDevices() const;
    QList<UsbDevice> selectedDevices() const;
    QList<UsbDevice> failedDevices() const;
    int batchCount(std::initializer_list<Phase> phases) const;
    QStringList rowKeys() const;
    QList<DeviceRow> currentRows(bool selectionEditable) const;
    Shown currentShown() const;
    // Ends every state update: the derived values and rows follow the state.
    void publish();

    AdbBridge& m_adb;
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
    bool m_busy = false;
    QStringList m_batch;
    std::optional<BatchSummary> m_summary;
    bool m_disposed = false;
    DeviceRowModel* m_rows;
    Shown m_shown;
};

} // namespace cordaway
