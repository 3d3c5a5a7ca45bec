#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cordaway {

// The two outside links of the help section, in their standard text form; built from the hosts
// and the store identifier the build is configured with.
const QString& usbDebuggingGuideUri();
const QString& shellwickStoreUri();
// The maker's web site, on the host the guide is on.
const QString& makerSiteUri();

// The same links for the screens: HelpLinkUris.guide and HelpLinkUris.store.
class HelpLinkUris : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString guide READ guide CONSTANT)
    Q_PROPERTY(QString store READ store CONSTANT)

public:
    using QObject::QObject;

    QString guide() const { return usbDebuggingGuideUri(); }
    QString store() const { return shellwickStoreUri(); }
};

} // namespace cordaway
