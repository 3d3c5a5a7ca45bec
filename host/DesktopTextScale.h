#pragma once

#include <QStringView>

class QFont;

namespace cordaway {

// How much larger than the desktop's standard the user has made the interface text: 1 when
// not larger. desktop is as XDG_CURRENT_DESKTOP names it.
double desktopTextScale(double pointSize, QStringView desktop);
// The same for the application's font on the desktop that is running.
double desktopTextScale(const QFont& font);

} // namespace cordaway
