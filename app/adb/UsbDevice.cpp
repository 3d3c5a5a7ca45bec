#include "UsbDevice.h"

#include <QMetaEnum>

namespace cordaway {

const char* stateName(UsbState state) {
    return QMetaEnum::fromType<UsbState>().valueToKey(int(state));
}

} // namespace cordaway
