#pragma once

#include <QUrl>
#include <QVariantMap>

class QQmlEngine;

namespace cordaway {

class AdbApp;
class DesktopAppearance;
class UrlOpener;

// What the root screen needs from the app core and the host: its required properties.
struct ScreenServices {
    AdbApp& app;
    UrlOpener& urlOpener;
    DesktopAppearance& appearance;
};

// Lets the engine find the Cordaway module in the library's resources.
void setUpScreens(QQmlEngine& engine);

// The root of the main window's content, and the initial properties to create it with.
QUrl rootScreenUrl();
QVariantMap rootScreenProperties(const ScreenServices& services);

} // namespace cordaway
