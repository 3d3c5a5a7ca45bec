#include "DeviceResult.h"

#include <QMetaEnum>

namespace cordaway {

const char* phaseName(Phase phase) {
    return QMetaEnum::fromType<Phase>().valueToKey(int(phase));
}

} // namespace cordaway
