#pragma once

#include <QObject>
#include <QString>

namespace cordaway {

// The system clipboard for the screens, which Qt Quick gives no direct access to.
class Clipboard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void setText(const QString& text);
};

} // namespace cordaway
