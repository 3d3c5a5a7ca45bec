#pragma once

#include <QString>

namespace cordaway {

// Text from a device, the adb server or a preferences file, made safe to show: every C0 and C1
// control character and DEL becomes U+FFFD, one for one, so that an escape sequence or a line
// break in a model name can neither reach a terminal nor break a card's line, and every other
// character keeps its place.
QString replacingControlCharacters(QString untrusted);

} // namespace cordaway
