#include "AdbBridge.h"

namespace cordaway {

QCoro::Task<EnableOutcome> enableOutcome(AdbBridge& bridge, UsbDevice device) {
    EnableOutcome outcome;
    try {
        outcome.address = co_await bridge.enable(device);
    } catch (const AdbFailure& failure) {
        outcome.issue = failure.issue;
    }
    co_return outcome;
}

} // namespace cordaway
