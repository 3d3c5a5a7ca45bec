#pragma once

#include <QString>

namespace cordaway {

// The two outside links of the help section, in their standard text form; built from the hosts
// and the store identifier the build is configured with.
const QString& usbDebuggingGuideUri();
const QString& shellwickStoreUri();

} // namespace cordaway
