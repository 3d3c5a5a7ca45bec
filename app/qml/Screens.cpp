#include "Screens.h"

#include "platform/DesktopAppearance.h"
#include "platform/UrlOpener.h"
#include "shell/AdbApp.h"

#include <QQmlEngine>

namespace cordaway {

namespace {

// Where qt_add_qml_module puts the module in the resources; Qt 6.5 looks there by itself.
const QString moduleImportPath = QStringLiteral("qrc:/qt/qml");

} // namespace

void setUpScreens(QQmlEngine& engine) {
    engine.addImportPath(moduleImportPath);
}

QUrl rootScreenUrl() {
    return QUrl(moduleImportPath + QStringLiteral("/Cordaway/Root.qml"));
}

QVariantMap rootScreenProperties(const ScreenServices& services) {
    return {{QStringLiteral("app"), QVariant::fromValue(&services.app)},
            {QStringLiteral("urlOpener"), QVariant::fromValue(&services.urlOpener)},
            {QStringLiteral("desktopAppearance"), QVariant::fromValue(&services.appearance)}};
}

} // namespace cordaway
