// The remembered Wi-Fi devices over the real QSettings, in a folder of the test's own.
#include "TaskRunner.h"

#include "page/RememberedDevices.h"
#include "platform/SettingsPreferences.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// A fixed UTC instant, so the expected times depend neither on the clock nor on the time zone of
// the machine.
const QDateTime start = QDateTime::fromString(QStringLiteral("2027-01-03T09:00:00Z"), Qt::ISODate);

// Only address and last sighting are filled; model, USB serial and the app's own connection stay
// empty. Minute 5, for example, gives 09:05.
RememberedDevice seenAt(const QString& address, int minute) {
    return {address, std::nullopt, std::nullopt, start.addSecs(60 * minute), std::nullopt};
}

// Keeps the order of the list, so comparing its result checks the sorting too.
QStringList addresses(const QList<RememberedDevice>& devices) {
    QStringList list;
    for (const RememberedDevice& device : devices) {
        list.append(device.address);
    }
    return list;
}

// What a fresh start of the app reads.
QList<RememberedDevice> afterRestart() {
    // Both objects are new, so whatever comes back was read from the settings and not from the
    // memory of an earlier instance.
    SettingsPreferences store;
    RememberedDevices restarted(store);
    runTask(restarted.load());
    return restarted.devices();
}

} // namespace

// The tests share nothing but the settings file, which is emptied before each of them.
class RememberedDevicesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        // A default QSettings derives its file from these two names, so they are set before the
        // first one is created.
        QCoreApplication::setOrganizationName(QStringLiteral("CordawayTest"));
        QCoreApplication::setApplicationName(QStringLiteral("remembered"));
        // Affects only QSettings objects created later. On Windows and macOS it has no effect for
        // the native format.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        // If the file lies elsewhere, this fails and Qt Test runs no test function. That keeps the
        // clear() in init() from wiping settings outside the test's folder.
        QVERIFY(QSettings().fileName().startsWith(m_folder.path()));
    }

    // Qt Test calls this before every test function and before every data row, so slot numbers
    // start afresh each time.
    void init() { QSettings().clear(); }

    void devicesOutliveARestart() {
        SettingsPreferences store;
        RememberedDevices remembered(store);
        runTask(remembered.load());
        RememberedDevice pixel = seenAt("192.168.1.20:5555", 5);
        pixel.model = "Pixel 7";
        pixel.usbSerial = "R58M1";
        pixel.appConnected = start.addSecs(240);
        runTask(remembered.remember(pixel));
        runTask(remembered.remember(seenAt("pixel-tablet.local:40123", 9)));
        runTask(remembered.remember(seenAt("10.0.0.3:5555", 1)));

        // Remembered at minutes 5, 9 and 1, the devices come back newest first: 9, 5, 1.
        const QList<RememberedDevice> restarted = afterRestart();
        QCOMPARE(addresses(restarted),
                 QStringList({"pixel-tablet.local:40123", "192.168.1.20:5555", "10.0.0.3:5555"}));
        // Compares the whole device, so the optional fields must survive the trip through the
        // settings too.
        QCOMPARE(restarted.at(1), pixel);
        QCOMPARE(restarted.at(0).appConnected, std::nullopt);
    }

    // One device however it was seen: by address from the listing, by USB serial after a switch;
    // what a later sighting does not know is kept.
    void sightingsOfOneDeviceMerge() {
        SettingsPreferences store;
        RememberedDevices remembered(store);
        runTask(remembered.load());
        RememberedDevice listed = seenAt("10.0.0.7:5555", 1);
        listed.model = "Pixel 7";
        runTask(remembered.remember(listed));
        // Has no model, so the one from the listing must survive the merge. The shared address
        // links the two, and the serial is learnt here.
        RememberedDevice switched = seenAt("10.0.0.7:5555", 2);
        switched.usbSerial = "R58M1";
        switched.appConnected = start.addSecs(120);
        runTask(remembered.remember(switched));
        // A new address after the router's lease ran out; another device gets the old one.
        RememberedDevice moved = seenAt("10.0.0.9:5555", 3);
        // The address is new, so only the serial can tie this sighting to the known device.
        moved.usbSerial = "R58M1";
        runTask(remembered.remember(moved));
        // The address was used before, but the serial differs, so this must become a second device
        // instead of overwriting the first.
        RememberedDevice other = seenAt("10.0.0.7:5555", 4);
        other.usbSerial = "ZX1G2";
        runTask(remembered.remember(other));
        // An older sighting does not move the time back.
        runTask(remembered.remember(seenAt("10.0.0.9:5555", 0)));

        const QList<RememberedDevice> restarted = afterRestart();
        QCOMPARE(restarted, remembered.devices());
        QCOMPARE(restarted.size(), 2);
        // Put together from several sightings: the model from the first, the app's connection at
        // 120 seconds from the second, address and time (minute 3) from the third. The late
        // sighting for minute 0 changes nothing.
        const RememberedDevice expected{"10.0.0.9:5555", "Pixel 7", "R58M1", start.addSecs(180),
                                        start.addSecs(120)};
        // Second in the list, because the other device was seen at minute 4.
        QCOMPARE(restarted.at(1), expected);
        QCOMPARE(restarted.at(0).usbSerial, std::optional<QString>("ZX1G2"));
    }

    void unreadableValuesAreSkippedAndKept_data() {
        QTest::addColumn<QVariant>("value");
        // The base for most rows below; each replaces one part, so the named fault is the only
        // reason to skip the value.
        const QString valid =
            R"({"address":"10.0.0.5:5555","lastSeen":"2027-01-03T09:00:00.000Z"})";
        QTest::newRow("not JSON") << QVariant("{\"address\":");
        QTest::newRow("not an object") << QVariant("[\"10.0.0.5:5555\"]");
        QTest::newRow("no address") << QVariant(R"({"lastSeen":"2027-01-03T09:00:00.000Z"})");
        QTest::newRow("an address with a second request")
            << QVariant(QString(valid).replace("10.0.0.5:5555", "10.0.0.5;reboot"));
        QTest::newRow("an address without its port")
            << QVariant(QString(valid).replace("10.0.0.5:5555", "10.0.0.5"));
        QTest::newRow("a model that is not a text")
            << QVariant(QString(valid).replace("{", "{\"model\":7,"));
        QTest::newRow("no time") << QVariant(R"({"address":"10.0.0.5:5555"})");
        QTest::newRow("a time that is not one")
            << QVariant(QString(valid).replace("2027-01-03T09:00:00.000Z", "yesterday"));
        // Well formed in itself, but its address is the one already held in slot 1, so it must not
        // show up as a second device.
        QTest::newRow("a second value for an address")
            << QVariant(QString(valid).replace("10.0.0.5", "10.0.0.1"));
        QTest::newRow("not a text") << QVariant(QStringList{"10.0.0.5:5555", "ready"});
    }

    void unreadableValuesAreSkippedAndKept() {
        QFETCH(QVariant, value);
        {
            // The first device takes slot 1, and its objects are gone before slot 2 is written
            // behind their back.
            SettingsPreferences store;
            RememberedDevices first(store);
            runTask(first.load());
            runTask(first.remember(seenAt("10.0.0.1:5555", 1)));
        }
        QSettings().setValue(rememberedDeviceKey(2), value);
        SettingsPreferences store;
        RememberedDevices remembered(store);
        runTask(remembered.load());
        QCOMPARE(addresses(remembered.devices()), QStringList{"10.0.0.1:5555"});

        // The new device has to find a slot other than 2, and the update after it has to stay in
        // slot 1; either one landing in slot 2 would destroy the value kept there.
        runTask(remembered.remember(seenAt("10.0.0.2:5555", 2)));
        runTask(remembered.remember(seenAt("10.0.0.1:5555", 3)));
        QCOMPARE(QSettings().value(rememberedDeviceKey(2)), value);
        // The first device now leads, as it was seen again at minute 3, after the other's minute
        // 2.
        QCOMPARE(addresses(afterRestart()), QStringList({"10.0.0.1:5555", "10.0.0.2:5555"}));
    }

    // A model from the file is shown on a card: an escape or a line break in it is not.
    void controlCharactersOfAStoredModelAreReplaced() {
        // The doubled backslashes leave the escapes in the JSON text, so the control characters
        // appear only once it is parsed.
        const QString stored = QStringLiteral("{\"address\":\"10.0.0.5:5555\",\"model\":"
                                              "\"Pixel\\u001b[2J\\n7\",\"lastSeen\":"
                                              "\"2027-01-03T09:00:00.000Z\"}");
        QSettings().setValue(rememberedDeviceKey(1), stored);
        const QList<RememberedDevice> devices = afterRestart();
        QCOMPARE(devices.size(), 1);
        // Just the two control characters are replaced, one for one; the harmless rest of the
        // sequence, [2J, stays as text.
        QCOMPARE(devices.first().model, std::optional<QString>(u"Pixel\uFFFD[2J\uFFFD7"_qs));
    }

    void theLeastRecentlySeenMakeRoom() {
        SettingsPreferences store;
        RememberedDevices remembered(store);
        runTask(remembered.load());
        // Seen in a shuffled order, so a slot's number says nothing about its age.
        for (int step = 0; step < RememberedDevices::capacity + 2; ++step) {
            // With a capacity of 50 this is step * 7 modulo 52: 0, 7, 14 and so on. As 7 and 52
            // share no factor, each minute from 0 to 51 occurs exactly once.
            const int minute = (step * 7) % (RememberedDevices::capacity + 2);
            runTask(
                remembered.remember(seenAt(QStringLiteral("10.0.1.%1:5555").arg(minute), minute)));
        }
        const QList<RememberedDevice> restarted = afterRestart();
        QCOMPARE(restarted.size(), RememberedDevices::capacity);
        // The literal addresses hold for a capacity of 50: of minutes 0 to 51 the two oldest, 0
        // and 1, are dropped, leaving 51 down to 2.
        QCOMPARE(restarted.first().address, QStringLiteral("10.0.1.51:5555"));
        QCOMPARE(restarted.last().address, QStringLiteral("10.0.1.2:5555"));
        QCOMPARE(restarted, remembered.devices());
    }

    void forgottenDevicesStayForgotten() {
        SettingsPreferences store;
        RememberedDevices remembered(store);
        runTask(remembered.load());
        runTask(remembered.remember(seenAt("10.0.0.1:5555", 1)));
        runTask(remembered.remember(seenAt("10.0.0.2:5555", 2)));
        runTask(remembered.forget("10.0.0.1:5555"));
        QCOMPARE(addresses(remembered.devices()), QStringList{"10.0.0.2:5555"});
        // Forgetting must reach the settings too, or the device would be back after a restart.
        QCOMPARE(addresses(afterRestart()), QStringList{"10.0.0.2:5555"});
        // Its slot is free for the next one.
        runTask(remembered.remember(seenAt("10.0.0.3:5555", 3)));
        // Slot 1 is reused although slot 2 is taken and higher ones are free.
        QVERIFY(QSettings().value(rememberedDeviceKey(1)).toString().contains("10.0.0.3:5555"));
    }

private:
    // Deletes the folder when the test object is destroyed, so as a member it lasts for all the
    // tests.
    QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(RememberedDevicesTest)
#include "tst_remembered_devices.moc"
