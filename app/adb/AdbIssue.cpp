#include "AdbIssue.h"

#include <QMetaEnum>

namespace cordaway {

const char* AdbFailure::what() const noexcept {
    return issueName(issue);
}

const char* issueName(AdbIssue issue) {
    return QMetaEnum::fromType<AdbIssue>().valueToKey(int(issue));
}

} // namespace cordaway
