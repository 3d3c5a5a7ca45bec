#include "DeviceResult.h"

namespace cordaway {

const char* phaseName(Phase phase) {
    switch (phase) {
    case Phase::queued:
        return "queued";
    case Phase::working:
        return "working";
    case Phase::enabled:
        return "enabled";
    case Phase::failed:
        return "failed";
    }
    return "unknown";
}

} // namespace cordaway
