#include "ScreensWindow.h"

#include "EventLoopDrain.h"
#include "ScreenFixture.h"
#include "SentMenuStrings.h"
#include "TemporaryPreferences.h"

#include <QAction>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTest>

namespace cordaway::testing {

namespace {

QQuickItem* findItem(QQuickItem* scope, const QString& objectName) {
    for (QQuickItem* child : scope->childItems()) {
        if (child->objectName() == objectName && child->isVisible()) {
            return child;
        }
        if (QQuickItem* found = findItem(child, objectName)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

ScreensWindow::ScreensWindow(const QString& language)
    : app(bridge, temporaryPreferences(), language, nothingSaved) {
    // What the app core sends the host, which this window has none of.
    window.menuLocalization().applyLocalization(app.texts()->appTitle(),
                                                sentMenuStrings(*app.texts()));
    window.showScreens({app, urlOpener, appearance});
    window.show();
    drainEventLoop();
}

bool ScreensWindow::active() {
    if (!QTest::qWaitForWindowExposed(&window)) {
        return false;
    }
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QQuickWidget* ScreensWindow::view() const {
    return qobject_cast<QQuickWidget*>(window.centralWidget());
}

QQuickItem* ScreensWindow::find(const QString& objectName) const {
    return findItem(view()->quickWindow()->contentItem(), objectName);
}

void ScreensWindow::click(QQuickItem* item) const {
    const QPointF centre = item->mapToScene({item->width() / 2, item->height() / 2});
    QTest::mouseClick(view(), Qt::LeftButton, {}, centre.toPoint());
}

QAction* ScreensWindow::action(const QString& name) const {
    return window.findChild<QAction*>(name);
}

} // namespace cordaway::testing
