#pragma once

#include "adb/AdbIssue.h"

#include <QString>

namespace cordaway::cli {

// The reason shown for a failure, as the device page words it.
QString issueMessage(AdbIssue issue);

} // namespace cordaway::cli
