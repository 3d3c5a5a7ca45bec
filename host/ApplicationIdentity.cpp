#include "ApplicationIdentity.h"

#include <QGuiApplication>

namespace cordaway {

void describeApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvane Studio"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kelvane.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Cordaway"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORDAWAY_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(CORDAWAY_APP_ID));
}

} // namespace cordaway
