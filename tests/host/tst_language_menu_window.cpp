// The language menu of the screens in the real main window, on a real display: it opens from a
// click and from the keyboard, and shuts once a language is picked.
#include "EventLoopDrain.h"
#include "ScriptedBridge.h"
#include "ScriptedUrlOpener.h"

#include "MainWindow.h"

#include "l10n/SupportedLocale.h"
#include "platform/DesktopAppearance.h"
#include "shell/AdbApp.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWidget>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

QCoro::Task<void> nothingSaved(std::optional<QString>) {
    co_return;
}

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

class LanguageMenuWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void menuShutsAfterAPick_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("click") << false;
        QTest::newRow("keyboard") << true;
    }

    void menuShutsAfterAPick() {
        QFETCH(bool, byKeyboard);
        ScriptedBridge bridge;
        AdbApp app(bridge, QStringLiteral("en"), nothingSaved);
        ScriptedUrlOpener urlOpener;
        DesktopAppearance appearance{QDBusConnection(QStringLiteral("no desktop bus"))};
        MainWindow window;
        window.showScreens({app, urlOpener, appearance});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No window manager gives it the focus.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* view = qobject_cast<QQuickWidget*>(window.centralWidget());
        QQuickItem* content = view->quickWindow()->contentItem();
        QQuickItem* button = findItem(content, QStringLiteral("language-button"));
        QVERIFY(button);
        QObject* menu = view->rootObject()->findChild<QObject*>(QStringLiteral("language-menu"));
        QVERIFY(menu);

        const auto clickOn = [view](QQuickItem* item) {
            const QPointF centre = item->mapToScene({item->width() / 2, item->height() / 2});
            QTest::mouseClick(view, Qt::LeftButton, {}, centre.toPoint());
        };
        if (byKeyboard) {
            view->setFocus();
            button->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(view, Qt::Key_Space);
        } else {
            clickOn(button);
        }
        QTRY_VERIFY(menu->property("opened").toBool());
        // The entry after English, the highlighted one, which the menu scrolls into its middle.
        const auto english =
            std::find_if(supportedLocales().begin(), supportedLocales().end(),
                         [](const SupportedLocale& locale) { return locale.tag() == u"en"; });
        const QString pick = std::next(english)->tag();
        if (byKeyboard) {
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Return);
        } else {
            QQuickItem* entry = findItem(content, QStringLiteral("language-") + pick);
            QVERIFY(entry);
            clickOn(entry);
        }
        QTRY_COMPARE(app.languageTag(), pick);
        // Past the closing transition.
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTest::qWait(500);
        QVERIFY(!menu->property("visible").toBool());
        delete window.takeCentralWidget();
    }
};

QTEST_MAIN(LanguageMenuWindowTest)
#include "tst_language_menu_window.moc"
