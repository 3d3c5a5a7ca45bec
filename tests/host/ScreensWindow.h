#pragma once

#include "ScriptedBridge.h"
#include "ScriptedUrlOpener.h"

#include "MainWindow.h"

#include "platform/DesktopAppearance.h"
#include "shell/AdbApp.h"

#include <QDBusConnection>
#include <QString>

class QAction;
class QQuickItem;
class QQuickWidget;

namespace cordaway::testing {

// The main window over the real screens, shown, with a scripted bridge and URL opener, in a
// language, its menus in that language too. The window, the last member, goes first and takes the
// screens with it, before what they show.
struct ScreensWindow {
    explicit ScreensWindow(const QString& language = QStringLiteral("en"));

    // Exposed and active; no window manager gives it the focus.
    bool active();
    QQuickWidget* view() const;
    // The visible item of that objectName, popups included.
    QQuickItem* find(const QString& objectName) const;
    void click(QQuickItem* item) const;
    QAction* action(const QString& name) const;

    ScriptedBridge bridge;
    AdbApp app;
    ScriptedUrlOpener urlOpener;
    DesktopAppearance appearance{QDBusConnection(QStringLiteral("no desktop bus"))};
    MainWindow window;
};

} // namespace cordaway::testing
