#pragma once

#include <QLoggingCategory>

namespace cordaway {

// Development diagnostics of the bridge: which server it uses and how the private one starts.
// Off by default; QT_LOGGING_RULES="cordaway.adb.debug=true" shows them on stderr.
Q_DECLARE_LOGGING_CATEGORY(adbLog)

} // namespace cordaway
