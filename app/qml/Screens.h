#pragma once

#include <QUrl>

class QQmlEngine;

namespace cordaway {

class AdbApp;
class Clipboard;
class DesktopAppearance;
class UrlOpener;

// What the screens need from the app core, handed to an engine before it loads the root.
struct ScreenServices {
    AdbApp& app;
    UrlOpener& urlOpener;
    Clipboard& clipboard;
    DesktopAppearance& appearance;
};

// Registers the C++ items, loads the bundled icon font and gives the engine the services.
void setUpScreens(QQmlEngine& engine, const ScreenServices& services);

// The root of the main window's content.
QUrl rootScreenUrl();

} // namespace cordaway
