#include "ApplicationIdentity.h"

#include <QCoreApplication>

namespace cordaway {

void describeApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvane Studio"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kelvane.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Cordaway"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORDAWAY_VERSION));
}

} // namespace cordaway
