#include "ConnectIssueText.h"

#include "adb/StandardServerPort.h"

namespace cordaway {

StatusText connectIssueText(ConnectIssue issue) {
    StatusText text{QString::fromLatin1(connectIssueMessageKey(issue)), {}};
    // The bridge was given the port variable from this same environment.
    if (issue == ConnectIssue::invalidServerPort) {
        text.value = standardServerPort().value;
    }
    return text;
}

} // namespace cordaway
