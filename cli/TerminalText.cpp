#include "TerminalText.h"

#include "adb/ControlCharacters.h"

namespace cordaway::cli {

QString terminalSafe(const QString& untrusted) {
    return replacingControlCharacters(untrusted);
}

} // namespace cordaway::cli
