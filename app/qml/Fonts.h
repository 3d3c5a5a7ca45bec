#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cordaway {

// The font families the screens ask for by name: Fonts.icons and Fonts.monospace.
class Fonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString icons READ icons CONSTANT)
    Q_PROPERTY(QString monospace READ monospace CONSTANT)

public:
    using QObject::QObject;

    // The bundled Material Icons font, whose ligatures name the glyphs; loaded on first use.
    static QString icons();
    // Menlo where it is installed (it is on every Mac), else the system's fixed-pitch font; looked
    // up on first use.
    static QString monospace();
};

} // namespace cordaway
