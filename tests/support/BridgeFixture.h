#pragma once

#include "FakeAdbRun.h"
#include "FakeAdbServer.h"
#include "TaskRunner.h"

#include "adb/BundledAdb.h"

#include <memory>

namespace cordaway::testing {

// A bridge whose shared server is an in-process fake on a free port and whose private server
// is the fake adb executable, with time limits short enough for tests.
struct BridgeFixture {
    FakeAdbRun run;
    FakeAdbServer shared;
    std::unique_ptr<BundledAdb> adb;

    explicit BridgeFixture(AdbTimings timings = quickAdbTimings()) {
        shared.listen();
        BundledAdbOptions options = fakeAdbOptions(shared.port());
        options.timings = timings;
        adb = std::make_unique<BundledAdb>(fixedHome(std::nullopt), options);
    }

    ~BridgeFixture() { runTask(adb->close()); }

    int sharedRequests(const QString& request) const { return int(shared.requests.count(request)); }
};

inline FakeDevice usbDevice(const QString& serial, const QString& usbPath, qint64 transportId,
                            const QString& state = QStringLiteral("device")) {
    FakeDevice device;
    device.serial = serial;
    device.usbPath = usbPath;
    device.transportId = transportId;
    device.state = state;
    return device;
}

} // namespace cordaway::testing
