#include "DeviceListing.h"
#include "DevicePageScreen.h"
#include "ScreenFixture.h"

#include "adb/AdbIssue.h"

#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// A focused control by its objectName, with the serial of the device card or the name of the
// help card it is on, if any.
QString focusName(const QQuickItem* item) {
    for (const QQuickItem* card = item; card; card = card->parentItem()) {
        const QString cardName = card->objectName();
        if (cardName.startsWith(u"device-card-")) {
            return item->objectName() + u' ' + cardName.mid(12);
        }
        if (cardName.endsWith(u"-card") && card != item) {
            return item->objectName() + u' ' + cardName;
        }
    }
    return item->objectName();
}

bool showsFocusRing(const QQuickItem* item) {
    const auto rings = item->findChildren<QQuickItem*>(QStringLiteral("focus-ring"));
    return std::any_of(rings.begin(), rings.end(), [item](const QQuickItem* ring) {
        return ring->isVisible() && ring->parentItem() == item;
    });
}

// Presses Tab (or Shift+Tab) until the focus comes back round, and names each control reached.
QStringList tabStops(ScreenFixture& screen, Qt::KeyboardModifiers modifiers) {
    QStringList stops;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(&screen.view, Qt::Key_Tab, modifiers);
        screen.settle();
        const QQuickItem* focused = screen.view.activeFocusItem();
        if (!focused) {
            return stops << QStringLiteral("(nothing)");
        }
        const QString name = focusName(focused);
        if (!stops.isEmpty() && name == stops.first()) {
            return stops;
        }
        if (!showsFocusRing(focused)) {
            return stops << name + QStringLiteral(" (no focus ring)");
        }
        if (!inViewOfItsList(focused)) {
            return stops << name + QStringLiteral(" (scrolled out of view)");
        }
        stops << name;
    }
    return stops;
}

} // namespace

class DevicePageKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // Enter and keypad Enter press the focused control as Space does.
    void keysPressTheFocusedControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<int>("enableCallsAfter");
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Enable, Return") << "enable-button" << int(Qt::Key_Return) << 0 << 0 << 2;
        QTest::newRow("Enable, keypad Enter")
            << "enable-button" << int(Qt::Key_Enter) << keypad << 0 << 2;
        QTest::newRow("Enable, Space") << "enable-button" << int(Qt::Key_Space) << 0 << 0 << 2;
        QTest::newRow("check box, Return") << "device-check" << int(Qt::Key_Return) << 0 << 1 << 0;
        QTest::newRow("check box, keypad Enter")
            << "device-check" << int(Qt::Key_Enter) << keypad << 1 << 0;
        QTest::newRow("Clear selection, Return")
            << "select-all-button" << int(Qt::Key_Return) << 0 << 0 << 0;
        QTest::newRow("Ctrl+Return presses nothing")
            << "enable-button" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 2 << 0;
    }

    void keysPressTheFocusedControl() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, selectedAfter);
        QFETCH(int, enableCallsAfter);
        ScreenFixture screen;
        screen.list(QStringLiteral("A B"));
        QCOMPARE(screen.app->page()->view().selectedCount, 2);
        QQuickItem* item =
            control == u"device-check" ? screen.find(control, "A") : screen.find(control);
        QVERIFY(item);
        item->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&screen.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        screen.settle();
        QCOMPARE(screen.app->page()->view().selectedCount, selectedAfter);
        QCOMPARE(screen.bridge.enableCalls().size(), enableCallsAfter);
    }

    // Tab and Shift+Tab go round every control in reading order, each showing its focus ring and
    // scrolled into view; the address texts are no stop of their own.
    void tabReachesEveryControlInReadingOrder_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("stops");
        const QStringList header{"language-button", "select-all-button"};
        const QStringList cards{"device-check A", "copy-address-button A", "wireless-action A",
                                "device-check B", "wifi-address-field",    "wifi-address-connect"};
        const QStringList bar{"automatic-switch", "retry-failed-button", "enable-button"};
        const QStringList help{"open-button guide-card",      "qr-button guide-card",
                               "copy-link-button guide-card", "open-button store-card",
                               "qr-button store-card",        "copy-link-button store-card"};
        QTest::newRow("wide") << QSize(960, 640) << header + cards + bar + help;
        // The action bar stays at the bottom, below the list and the help section.
        QTest::newRow("middle, low") << QSize(560, 520) << header + cards + help + bar;
    }

    void tabReachesEveryControlInReadingOrder() {
        QFETCH(QSize, size);
        QFETCH(QStringList, stops);
        ScreenFixture screen(QStringLiteral("en"), size);
        screen.list(QStringLiteral("A B C"));
        select(screen, {"A", "C"});
        screen.app->page()->setSelected(keyOf("B"), false);
        screen.app->page()->enableSelected();
        screen.settle();
        screen.bridge.answerEnable(QStringLiteral("A"), QStringLiteral("10.0.0.7:5555"));
        screen.bridge.failEnable(QStringLiteral("C"), AdbIssue::rejected);
        screen.settle();
        QTRY_VERIFY(screen.shows(QStringLiteral("wireless-action"), "A"));
        // Something to enable, or the Enable button takes no focus.
        select(screen, {"B"});
        stops.insert(stops.indexOf("device-check B") + 1, QStringLiteral("device-check C"));

        QCOMPARE(tabStops(screen, Qt::NoModifier), stops);
        // The focus is back on the first stop; backwards from there, the last one comes first.
        std::reverse(stops.begin(), stops.end());
        QCOMPARE(tabStops(screen, Qt::ShiftModifier), stops);
    }
};

QTEST_MAIN(DevicePageKeyboardTest)
#include "tst_device_page_keyboard.moc"
