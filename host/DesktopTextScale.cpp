#include "DesktopTextScale.h"

#include <QFont>
#include <QList>

#include <algorithm>

namespace cordaway {

namespace {

// Linux desktops give Qt no text scale, only the interface font the user chose. Its size is
// read against the size the desktop ships with, which Qt's own theme for that desktop also
// falls back to: 11 pt on GNOME and the desktops built on it, 10 pt on Plasma and the rest.
// Against Qt's bare default (9 pt) every stock GNOME desktop would look enlarged.
double standardPointSize(QStringView desktop) {
    for (const QStringView name : desktop.split(u':')) {
        if (name.compare(u"GNOME", Qt::CaseInsensitive) == 0 ||
            name.compare(u"Unity", Qt::CaseInsensitive) == 0) {
            return 11;
        }
    }
    return 10;
}

} // namespace

double desktopTextScale(double pointSize, QStringView desktop) {
    if (pointSize <= 0) {
        // A font sized in pixels says nothing about the user's choice.
        return 1;
    }
    return std::max(1.0, pointSize / standardPointSize(desktop));
}

double desktopTextScale(const QFont& font) {
    return desktopTextScale(font.pointSizeF(), qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}

} // namespace cordaway
