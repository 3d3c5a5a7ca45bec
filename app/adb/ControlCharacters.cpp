/*
 * Replaces characters in the by-value copy, so the length stays and the caller's string is
 * untouched.
 */
#include "ControlCharacters.h"

namespace cordaway {

QString replacingControlCharacters(QString untrusted) {
    for (QChar& c : untrusted) {
        const char16_t code = c.unicode();
        if (code < 0x20 || (code >= 0x7f && code <= 0x9f)) {
            c = QChar::ReplacementCharacter;
        }
    }
    return untrusted;
}

} // namespace cordaway
