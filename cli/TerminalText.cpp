#include "TerminalText.h"

namespace cordaway::cli {

namespace {

bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

} // namespace

QString terminalSafe(const QString& untrusted) {
    QString text = untrusted;
    for (QChar& c : text) {
        if (isControl(c.unicode())) {
            c = QChar::ReplacementCharacter;
        }
    }
    return text;
}

} // namespace cordaway::cli
