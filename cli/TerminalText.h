#pragma once

#include <QString>

namespace cordaway::cli {

// Text from a device or the adb server, made safe to print on a terminal in a column: every C0
// and C1 control character and DEL (tab and line feed too, as they break the columns) becomes
// U+FFFD, so an escape sequence in a serial or a model name can neither retitle nor clear the
// user's terminal.
QString terminalSafe(const QString& untrusted);

} // namespace cordaway::cli
