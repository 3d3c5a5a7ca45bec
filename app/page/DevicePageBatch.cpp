// Batches of enable requests: a shared queue drained by at most four workers.
#include "DevicePageState.h"

#include "platform/FireAndForget.h"

#include "adb/AdbIssue.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace cordaway {

namespace {

const char* const enablingContext = "Enabling wireless debugging";

} // namespace

void DevicePageState::enableSelected() {
    startEnable(selectedDevices());
}

void DevicePageState::retryFailed() {
    startEnable(failedDevices());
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
    const auto queue = std::make_shared<BatchQueue>(BatchQueue{devices});
    const auto workerCount = std::min<qsizetype>(devices.size(), parallelRequests);
    // Workers start running as they are created; awaiting them in turn waits for all of them.
    std::vector<QCoro::Task<void>> workers;
    for (qsizetype index = 0; index < workerCount; ++index) {
        workers.push_back(worker(queue));
    }
    std::exception_ptr workerError;
    for (QCoro::Task<void>& running : workers) {
        try {
            co_await std::move(running);
        } catch (...) {
            // The first fault ends the batch's work as a whole; any further one is reported here.
            if (workerError) {
                reportUnexpected(std::current_exception(), enablingContext);
            } else {
                workerError = std::current_exception();
            }
        }
    }
    if (isCurrent(self)) {
        finishBatch();
    }
    if (workerError) {
        std::rethrow_exception(workerError);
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

// An error other than AdbFailure ends this worker and leaves its device at working; the other
// workers go on.
QCoro::Task<void> DevicePageState::worker(std::shared_ptr<BatchQueue> queue) {
    const QPointer<DevicePageState> self(this);
    while (queue->next < queue->devices.size() && isCurrent(self)) {
        const UsbDevice device = queue->devices.at(queue->next++);
        record(device, Phase::working);
        publish();
        std::optional<QString> address;
        std::optional<AdbIssue> issue;
        try {
            address = co_await m_adb.enable(device);
        } catch (const AdbFailure& failure) {
            issue = failure.issue;
        }
        if (!isCurrent(self)) {
            co_return;
        }
        if (issue) {
            record(device, Phase::failed, std::nullopt, issue);
        } else {
            record(device, Phase::enabled, address);
        }
        publish();
    }
}

void DevicePageState::record(const UsbDevice& device, Phase phase, std::optional<QString> address,
                             std::optional<AdbIssue> issue) {
    m_results.insertOrAssign(device.key(), DeviceResult{std::move(address), device, issue, phase});
}

} // namespace cordaway
