#include "Screens.h"

#include "help/Clipboard.h"
#include "help/GuideIconItem.h"
#include "help/HelpLinkUris.h"
#include "help/QrCodeItem.h"
#include "help/UrlOpener.h"
#include "platform/DesktopAppearance.h"
#include "shell/AdbApp.h"

#include <QFontDatabase>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantMap>
#include <QtQml>

namespace cordaway {

namespace {

void registerTypesOnce() {
    static const bool registered = [] {
        qmlRegisterType<QrCodeItem>("Cordaway.Help", 1, 0, "QrCode");
        qmlRegisterType<GuideIconItem>("Cordaway.Help", 1, 0, "GuideIcon");
        QFontDatabase::addApplicationFont(
            QStringLiteral(":/cordaway/fonts/MaterialIcons-Regular.ttf"));
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

void setUpScreens(QQmlEngine& engine, const ScreenServices& services) {
    registerTypesOnce();
    QQmlContext* context = engine.rootContext();
    context->setContextProperty(QStringLiteral("adbApp"), &services.app);
    context->setContextProperty(QStringLiteral("urlOpener"), &services.urlOpener);
    context->setContextProperty(QStringLiteral("clipboard"), &services.clipboard);
    context->setContextProperty(QStringLiteral("desktopAppearance"), &services.appearance);
    context->setContextProperty(QStringLiteral("helpLinkUris"),
                                QVariantMap{{QStringLiteral("guide"), usbDebuggingGuideUri()},
                                            {QStringLiteral("store"), shellwickStoreUri()}});
    context->setContextProperty(QStringLiteral("fixedFontFamily"),
                                QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

QUrl rootScreenUrl() {
    return QUrl(QStringLiteral("qrc:/cordaway/qml/Root.qml"));
}

} // namespace cordaway
