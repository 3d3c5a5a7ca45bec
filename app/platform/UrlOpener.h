#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cordaway {

// Opens a link in the system's default handler. The answer always comes later, from the event
// loop, so the screen can show that a request is pending.
class UrlOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The host hands the root screen its URL opener.")
public:
    using QObject::QObject;

    Q_INVOKABLE virtual void open(const QString& url) = 0;

signals:
    void answered(const QString& url, bool opened);
};

// The desktop's handler, through QDesktopServices.
class DesktopUrlOpener : public UrlOpener {
    Q_OBJECT
public:
    using UrlOpener::UrlOpener;

    void open(const QString& url) override;
};

} // namespace cordaway
