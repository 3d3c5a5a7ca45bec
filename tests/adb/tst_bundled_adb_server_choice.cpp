// Which adb server answers: a shared one that lists a USB device, or the private one.
#include "BridgeFixture.h"
#include "ProcessProbe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

class BundledAdbServerChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void sharedServerWithAUsbDeviceIsAdopted() {
        BridgeFixture f;
        f.shared.devices = {usbDevice("S1", "1-1", 3)};
        const Inventory first = runTask(f.adb->inventory());
        QCOMPARE(first.devices.size(), 1);
        QVERIFY(first.devices[0].session->shared);
        QCOMPARE(f.shared.openWatches(), 1);
        f.shared.devices.clear();
        // Once adopted, the shared server stays in use also without devices.
        QVERIFY(runTask(f.adb->inventory()).devices.isEmpty());
        QCOMPARE(f.run.starts().size(), 0);
        QCOMPARE(f.sharedRequests("host:track-devices"), 1);
    }

    void sharedServerWithoutDevicesIsLeftAlone() {
        BridgeFixture f;
        QVERIFY(runTask(f.adb->inventory()).devices.isEmpty());
        QVERIFY(runTask(f.adb->inventory()).devices.isEmpty());
        QCOMPARE(f.run.starts().size(), 1);
        // The private server lists nothing, so every call looks at the shared port again.
        QCOMPARE(f.sharedRequests("host:devices-l"), 2);
        QCOMPARE(f.sharedRequests("host:track-devices"), 0);
    }

    void privateServerWithDevicesKeepsTheSharedPortUnasked() {
        BridgeFixture f;
        f.run.setDevices(QJsonArray{QJsonObject{{"serial", "P1"}, {"usb", "2-1"}}});
        QCOMPARE(runTask(f.adb->inventory()).devices.size(), 1);
        QCOMPARE(runTask(f.adb->inventory()).devices.size(), 1);
        QCOMPARE(f.sharedRequests("host:devices-l"), 1);
    }

    void emptyPrivateServerGivesWayToASharedOne() {
        BridgeFixture f;
        runTask(f.adb->inventory());
        QCOMPARE(f.run.starts().size(), 1);
        f.shared.devices = {usbDevice("S1", "1-1", 3)};
        const Inventory switched = runTask(f.adb->inventory());
        QCOMPARE(switched.devices.size(), 1);
        QVERIFY(switched.devices[0].session->shared);
        QVERIFY(!processAlive(f.run.pid(0)));
    }

    void sharedServerGoingAwayEndsItsSession() {
        BridgeFixture f;
        f.shared.devices = {usbDevice("S1", "1-1", 3)};
        const UsbDevice listed = runTask(f.adb->inventory()).devices.value(0);
        f.shared.close();
        QTRY_COMPARE(f.shared.openWatches(), 0);
        QTest::qWait(50);
        QVERIFY(runTask(f.adb->inventory()).devices.isEmpty());
        QCOMPARE(f.run.starts().size(), 1);
        QCOMPARE(failureOf(f.adb->enable(listed)), AdbIssue::serverUnavailable);
    }

    void slowWatchIsNotAdopted() {
        AdbTimings timings = quickAdbTimings();
        timings.watchFirstFrame = 100ms;
        BridgeFixture f(timings);
        f.shared.devices = {usbDevice("S1", "1-1", 3)};
        f.shared.trackDelay = 400ms;
        QVERIFY(runTask(f.adb->inventory()).devices.isEmpty());
        QCOMPARE(f.run.starts().size(), 1);
    }

    void typedListFillsInUsbDevicesTheLongListingCannotPlace_data() {
        QTest::addColumn<bool>("typedListSupported");
        QTest::addColumn<QStringList>("serials");
        QTest::newRow("newer server") << true << QStringList{"A", "B"};
        QTest::newRow("server refusing the typed list") << false << QStringList{"A"};
    }

    void typedListFillsInUsbDevicesTheLongListingCannotPlace() {
        QFETCH(bool, typedListSupported);
        QFETCH(QStringList, serials);
        BridgeFixture f;
        FakeDevice hidden = usbDevice("B", "1-5", 2);
        hidden.longListingOmitsUsb = true;
        FakeDevice network = usbDevice("192.168.1.9:5555", QString(), 4);
        f.shared.devices = {network, hidden, usbDevice("A", "1-1", 1)};
        f.shared.typedListSupported = typedListSupported;
        const Inventory inventory = runTask(f.adb->inventory());
        QStringList listed;
        for (const UsbDevice& device : inventory.devices) {
            listed << device.serial;
        }
        QCOMPARE(listed, serials);
        if (typedListSupported) {
            QCOMPARE(inventory.devices[1].busAddress, QStringLiteral("usb:1-5"));
        }
    }

    void allUsbDevicesPlacedMeansNoTypedRequest() {
        BridgeFixture f;
        f.shared.devices = {usbDevice("A", "1-1", 1)};
        f.shared.typedListSupported = true;
        runTask(f.adb->inventory());
        QCOMPARE(f.sharedRequests("host:track-devices-proto-text"), 0);
    }
};

QTEST_GUILESS_MAIN(BundledAdbServerChoiceTest)
#include "tst_bundled_adb_server_choice.moc"
