#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cordaway {

// The system clipboard for the screens, which Qt Quick gives no direct access to; one per engine,
// made on first use.
class Clipboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE void setText(const QString& text);
    // The text a middle click pastes, where the desktop has such a selection (X11, Wayland).
    Q_INVOKABLE void setSelectionText(const QString& text);
};

} // namespace cordaway
