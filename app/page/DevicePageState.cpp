// Polling the device list, the selection and the close of the bridge.
#include "DevicePageState.h"

#include "async/FireAndForget.h"
#include "platform/AppLifecycleListener.h"

#include "adb/AdbIssue.h"

namespace cordaway {

DevicePageState::DevicePageState(AdbBridge& adb, PreferencesStore& preferences, Duration pollPeriod,
                                 QObject* parent)
    : QObject(parent)
    , m_adb(adb)
    , m_preferences(preferences)
    , m_poll(new QTimer(this))
    , m_automatic(m_switches, automaticHooks())
    , m_rows(new DeviceRowModel(this))
    , m_wifi(new WirelessSection(
          adb, preferences,
          [this](QString address, WirelessSection::Settled settled) {
              ConnectRequest request;
              request.address = std::move(address);
              request.settled = std::move(settled);
              queueConnect(std::move(request));
          },
          [this] { return m_connects.idle(); }, &QDateTime::currentDateTimeUtc, this)) {
    connect(m_wifi, &WirelessSection::changed, this, &DevicePageState::publish);
    m_lifecycle = std::make_unique<AppLifecycleListener>([this] { return close().result(); });
    m_poll->setObjectName(QStringLiteral("poll"));
    m_poll->setInterval(pollPeriod);
    connect(m_poll, &QTimer::timeout, this, &DevicePageState::tick);
    m_poll->start();
    // The first listings must not wait for the first tick.
    startRefresh();
    startWirelessRefresh();
    fireAndForget(m_wifi->start(), "Starting the Wi-Fi devices");
    fireAndForget(restoreAutomatic(preferences), "Reading the automatic mode's setting");
}

DevicePageState::~DevicePageState() {
    dispose();
}

bool DevicePageState::isCurrent(const QPointer<DevicePageState>& page) {
    return page && !page->m_closing;
}

bool DevicePageState::canSelect(const QString& key) const {
    const UsbDevice* device = m_devices.find(key);
    return device && device->state == UsbState::ready && !m_automatic.isInFlight(key);
}

SharedTask<void> DevicePageState::close() {
    m_poll->stop();
    if (!m_closing) {
        // Its waiting devices are dropped and the lock goes to whichever runner wants it next.
        m_automatic.setWanted(false);
        m_wifi->close();
        m_closing = SharedTask<void>(m_adb.close());
    }
    return *m_closing;
}

void DevicePageState::dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    m_lifecycle.reset();
    close();
}

void DevicePageState::tick() {
    if (!m_pollIssue) {
        startRefresh();
    }
    startWirelessRefresh();
}

void DevicePageState::retry() {
    // Only a failed poll offers Retry; that it is under way shows until the answer.
    if (m_pollIssue && !m_retrying) {
        m_retrying = true;
        publish();
    }
    startRefresh();
}

void DevicePageState::startRefresh() {
    fireAndForget(refresh(), "Refreshing the device list");
}

QCoro::Task<void> DevicePageState::refresh() {
    if (m_refreshing || m_closing) {
        co_return;
    }
    m_refreshing = true;
    const QPointer<DevicePageState> self(this);
    std::optional<Inventory> answer;
    std::optional<AdbIssue> issue;
    std::exception_ptr unexpected;
    try {
        answer = co_await m_adb.inventory();
    } catch (const AdbFailure& failure) {
        issue = failure.issue;
    } catch (...) {
        unexpected = std::current_exception();
    }
    if (self) {
        m_refreshing = false;
    }
    if (isCurrent(self) && answer) {
        applyInventory(*answer);
    } else if (isCurrent(self) && issue) {
        applyPollFailure(*issue);
    }
    if (unexpected) {
        std::rethrow_exception(unexpected);
    }
}

void DevicePageState::applyInventory(const Inventory& inventory) {
    const OrderedMap<UsbDevice> previous = m_devices;
    m_devices.clear();
    for (const UsbDevice& device : inventory.devices) {
        m_devices.insertOrAssign(device.key(), device);
    }
    // Before the new devices are selected: the ones it takes are no longer the user's to pick.
    m_automatic.applyUsb(inventory.devices);
    for (const QString& key : QSet<QString>(m_selected)) {
        if (!canSelect(key)) {
            m_selected.remove(key);
        }
    }
    // A device that has just become ready is selected, unless it was in a batch already.
    for (const UsbDevice& device : inventory.devices) {
        const QString key = device.key();
        const UsbDevice* before = previous.find(key);
        const bool wasReady = before && before->state == UsbState::ready;
        if (canSelect(key) && !wasReady && !m_results.contains(key)) {
            m_selected.insert(key);
        }
    }
    m_pollIssue.reset();
    m_permissionIssue = inventory.permissionIssue;
    m_loading = false;
    m_retrying = false;
    publish();
}

void DevicePageState::applyPollFailure(AdbIssue issue) {
    m_pollIssue = issue;
    m_loading = false;
    m_retrying = false;
    publish();
}

void DevicePageState::setSelected(const QString& key, bool selected) {
    if (selected && !canSelect(key)) {
        return;
    }
    if (selected) {
        m_selected.insert(key);
    } else {
        m_selected.remove(key);
    }
    publish();
}

void DevicePageState::selectAll() {
    for (const UsbDevice& device : selectableDevices()) {
        m_selected.insert(device.key());
    }
    publish();
}

void DevicePageState::clearSelection() {
    m_selected.clear();
    publish();
}

} // namespace cordaway
