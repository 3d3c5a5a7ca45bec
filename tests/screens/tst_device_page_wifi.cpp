// The Wi-Fi devices section on the real screen: what each card shows and is read as, and the
// address field from the keyboard.
#include "ScreenFixture.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// The visible item of that objectName on the Wi-Fi card of the address.
QQuickItem* onCard(const ScreenFixture& screen, const QString& address, const QString& name) {
    return screen.cardItem(QStringLiteral("wifi-card-") + address, name);
}

// The name a button is read by, which its label may shorten: a text button's text, an icon
// button's label.
QString readAs(const QQuickItem* item) {
    if (!item) {
        return QStringLiteral("<no such item>");
    }
    const QVariant label = item->property("label");
    return label.isValid() ? label.toString() : item->property("text").toString();
}

} // namespace

class DevicePageWifiTest : public QObject {
    Q_OBJECT

private slots:
    // Every button is read with the device it acts on; a device without a model is named by its
    // address, which the card then shows once; what the server reports shows as plain text.
    void cardsNameTheirDevice() {
        ScreenFixture screen;
        screen.list(QString());
        screen.bridge.answerWirelessDevices({{"10.0.0.3:5555", UsbState::ready, "<b>Pixel</b> 8"},
                                             {"10.0.0.4:5555", UsbState::unauthorized}});
        screen.settle();

        QQuickItem* name = onCard(screen, "10.0.0.3:5555", "wifi-name");
        QVERIFY(name);
        QCOMPARE(name->property("text").toString(), QStringLiteral("<b>Pixel</b> 8"));
        QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(readAs(onCard(screen, "10.0.0.3:5555", "wifi-disconnect")),
                 QStringLiteral("Disconnect <b>Pixel</b> 8"));
        QCOMPARE(readAs(onCard(screen, "10.0.0.3:5555", "wifi-copy-button")),
                 QStringLiteral("Copy address of <b>Pixel</b> 8"));
        QCOMPARE(onCard(screen, "10.0.0.3:5555", "wifi-state")->property("text").toString(),
                 screen.app->texts()->wifiStillConnected());

        QVERIFY(!onCard(screen, "10.0.0.4:5555", "wifi-name"));
        QCOMPARE(onCard(screen, "10.0.0.4:5555", "wifi-address")->property("text").toString(),
                 QStringLiteral("10.0.0.4:5555"));
        QCOMPARE(readAs(onCard(screen, "10.0.0.4:5555", "wifi-connect")),
                 QStringLiteral("Connect 10.0.0.4:5555"));
        QCOMPARE(onCard(screen, "10.0.0.4:5555", "wifi-state")->property("text").toString(),
                 screen.app->texts()->wifiUnauthorized());

        QCOMPARE(onCard(screen, "10.0.0.3:5555", "wifi-disconnect")->property("shownText"),
                 screen.app->texts()->wifiDisconnect());
    }

    // Disconnect shows that it is under way and cannot be pressed meanwhile; a failure says so
    // on the card, and Disconnect works again.
    void disconnectUnderWayThenFailed() {
        ScreenFixture screen;
        screen.list(QString());
        const QString address = QStringLiteral("10.0.0.3:5555");
        screen.bridge.answerWirelessDevices({{address, UsbState::ready, "Pixel 8"}});
        screen.settle();
        const AppLocalizations* texts = screen.app->texts();

        screen.click(onCard(screen, address, "wifi-disconnect"));
        QTRY_COMPARE(onCard(screen, address, "wifi-state")->property("text").toString(),
                     texts->wifiDisconnecting());
        QQuickItem* disconnect = onCard(screen, address, "wifi-disconnect");
        QVERIFY(disconnect);
        QVERIFY(!disconnect->isEnabled());
        QCOMPARE(screen.bridge.disconnectCalls(), QStringList{address});

        screen.bridge.failDisconnect(address, AdbIssue::timedOut);
        screen.settle();
        QTRY_COMPARE(onCard(screen, address, "wifi-state")->property("text").toString(),
                     texts->wifiDisconnectFailed());
        disconnect = onCard(screen, address, "wifi-disconnect");
        QVERIFY(disconnect->isEnabled());
        screen.click(disconnect);
        QCOMPARE(screen.bridge.disconnectCalls(), (QStringList{address, address}));
    }

    // A port variable that adb refuses is a connect's reason with the value as it is set, on
    // the card and under the address field.
    void invalidServerPortNamesItsValue() {
        qputenv("ANDROID_ADB_SERVER_PORT", "5038x");
        const auto unset = qScopeGuard([] { qunsetenv("ANDROID_ADB_SERVER_PORT"); });
        ScreenFixture screen;
        screen.list(QString());
        screen.bridge.holdConnects = true;
        const QString address = QStringLiteral("10.0.0.3:5555");
        // Seen connected, then gone: remembered, not connected.
        screen.bridge.answerWirelessDevices({{address, UsbState::ready, "Pixel 8"}});
        screen.settle();
        // The next tick's listing.
        QTRY_COMPARE(screen.bridge.wirelessListingCalls(), 2);
        screen.bridge.answerWirelessDevices({});
        QTRY_VERIFY(onCard(screen, address, "wifi-connect"));
        const QString reason = screen.app->texts()->invalidServerPort(QStringLiteral("5038x"));

        screen.settle();
        screen.click(onCard(screen, address, "wifi-connect"));
        QTRY_COMPARE(screen.bridge.connectCalls(), QStringList{address});
        screen.bridge.answerConnect(address, ConnectIssue::invalidServerPort);
        QTRY_COMPARE(onCard(screen, address, "wifi-state")->property("text").toString(), reason);

        screen.app->page()->wifi()->connectAddress(QStringLiteral("10.0.0.9"));
        QTRY_COMPARE(screen.bridge.connectCalls().size(), 2);
        screen.bridge.answerConnect(QStringLiteral("10.0.0.9:5555"),
                                    ConnectIssue::invalidServerPort);
        QTRY_COMPARE(screen.text(QStringLiteral("wifi-address-error")), reason);
    }

    // Enter connects what the field holds; an entry that is not an address says so under the
    // field and sends nothing.
    void enterConnectsFromTheField() {
        ScreenFixture screen;
        screen.list(QString());
        screen.bridge.holdConnects = true;
        QQuickItem* field = screen.find(QStringLiteral("wifi-address-field"));
        QVERIFY(field);
        field->forceActiveFocus(Qt::TabFocusReason);
        for (const char key : QByteArray("10.0.0.9:0")) {
            QTest::keyClick(&screen.view, key);
        }
        QTest::keyClick(&screen.view, Qt::Key_Return);
        screen.settle();
        QCOMPARE(screen.text(QStringLiteral("wifi-address-error")),
                 screen.app->texts()->wifiAddressInvalid());
        QCOMPARE(screen.bridge.connectCalls(), QStringList());

        QTest::keyClick(&screen.view, Qt::Key_Backspace);
        QTest::keyClick(&screen.view, Qt::Key_Backspace);
        QTest::keyClick(&screen.view, Qt::Key_Enter, Qt::KeypadModifier);
        screen.settle();
        QCOMPARE(screen.bridge.connectCalls(), QStringList{"10.0.0.9:5555"});
        QVERIFY(!screen.shows(QStringLiteral("wifi-address-error")));
        screen.bridge.answerConnect(QStringLiteral("10.0.0.9:5555"));
        screen.settle();
        QVERIFY(screen.shows(QStringLiteral("wifi-card-10.0.0.9:5555")));
    }
};

QTEST_MAIN(DevicePageWifiTest)
#include "tst_device_page_wifi.moc"
