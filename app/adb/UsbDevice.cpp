#include "UsbDevice.h"

namespace cordaway {

const char* stateName(UsbState state) {
    switch (state) {
    case UsbState::ready:
        return "ready";
    case UsbState::unauthorized:
        return "unauthorized";
    case UsbState::offline:
        return "offline";
    }
    return "unknown";
}

} // namespace cordaway
