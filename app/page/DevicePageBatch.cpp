// Batches of enable requests, worked on through the page's switch queue, four devices at a time
// together with the automatic mode's. A batch follows the switches alone: each device that
// switched is handed to the connect queue, and the next device starts at once.
#include "DevicePageState.h"

#include "async/FireAndForget.h"

#include "adb/AdbIssue.h"
#include "async/BatchRunner.h"

#include <exception>
#include <memory>

namespace cordaway {

namespace {

const char* const enablingContext = "Enabling wireless debugging";

} // namespace

void DevicePageState::enableSelected() {
    startEnable(selectedDevices());
}

void DevicePageState::retryFailed() {
    // The control is hidden while a batch runs; its reconnects wait with it.
    if (m_busy) {
        return;
    }
    startEnable(failedDevices());
    for (const QString& key : connectFailedKeys()) {
        queueDeviceConnect(key);
    }
}

void DevicePageState::startEnable(QList<UsbDevice> devices) {
    fireAndForget(enable(std::move(devices)), enablingContext);
}

QCoro::Task<void> DevicePageState::enable(QList<UsbDevice> devices) {
    if (m_busy || devices.isEmpty() || m_closing) {
        co_return;
    }
    beginBatch(devices);
    const QPointer<DevicePageState> self(this);
    const auto batch = std::make_shared<const QList<UsbDevice>>(std::move(devices));
    BatchWork work;
    work.item = [this, batch](qsizetype index) { return enableOne(batch, index); };
    work.goOn = [self] { return isCurrent(self); };
    work.context = enablingContext;
    std::exception_ptr fault;
    try {
        co_await runBatch(m_switches, batch->size(), work);
    } catch (...) {
        fault = std::current_exception();
    }
    if (isCurrent(self)) {
        finishBatch();
    }
    if (fault) {
        std::rethrow_exception(fault);
    }
}

void DevicePageState::beginBatch(const QList<UsbDevice>& devices) {
    m_busy = true;
    m_batch.clear();
    for (const UsbDevice& device : devices) {
        m_batch.append(device.key());
        m_selected.remove(device.key());
        record(device, Phase::queued);
    }
    publish();
}

void DevicePageState::finishBatch() {
    m_busy = false;
    m_summary = BatchSummary{batchCount({Phase::enabled}), int(m_batch.size())};
    publish();
    startRefresh();
}

QCoro::Task<void> DevicePageState::enableOne(std::shared_ptr<const QList<UsbDevice>> devices,
                                             qsizetype index) {
    const UsbDevice device = devices->at(index);
    co_await switchDevice(device);
}

// An error other than AdbFailure ends this device's work and leaves the device at working; the
// other devices go on.
QCoro::Task<EnableOutcome> DevicePageState::switchDevice(UsbDevice device) {
    const QPointer<DevicePageState> self(this);
    record(device, Phase::working);
    publish();
    const EnableOutcome outcome = co_await enableOutcome(m_adb, device);
    if (!isCurrent(self)) {
        co_return outcome;
    }
    if (outcome.issue) {
        record(device, Phase::failed, std::nullopt, outcome.issue);
    } else {
        record(device, Phase::enabled, outcome.address);
    }
    publish();
    queueDeviceConnect(device.key());
    co_return outcome;
}

void DevicePageState::record(const UsbDevice& device, Phase phase, std::optional<QString> address,
                             std::optional<AdbIssue> issue) {
    m_results.insertOrAssign(device.key(),
                             DeviceResult{std::move(address), device, issue, phase, std::nullopt});
}

} // namespace cordaway
