// Switching one listed device to TCP/IP mode, against a shared fake server whose devices and
// replies the test scripts.
#include "BridgeFixture.h"

#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<cordaway::AdbIssue>)

namespace {

const QString wifiLine = QStringLiteral("30: wlan0    inet 192.168.1.23/24 scope global wlan0\n");
const QString addressRequest = QStringLiteral("shell:ip -o -4 addr show up scope global");

// A fixture whose shared server has adopted one ready device, listed once.
struct ListedDevice : BridgeFixture {
    UsbDevice device;

    explicit ListedDevice(AdbTimings timings = quickAdbTimings())
        : BridgeFixture(timings) {
        FakeDevice fake = usbDevice("R58M1", "1-1", 3);
        fake.addressOutput = wifiLine;
        shared.devices = {fake};
        device = runTask(adb->inventory()).devices.value(0);
    }

    FakeDevice& fake() { return shared.devices.first(); }
};

} // namespace

class BundledAdbEnableTest : public QObject {
    Q_OBJECT
private slots:
    void enabledDeviceReportsItsWifiAddress() {
        ListedDevice f;
        QCOMPARE(runTask(f.adb->enable(f.device)), std::optional<QString>("192.168.1.23:5555"));
        const QStringList requests = f.shared.requests;
        const qsizetype shell = requests.indexOf(addressRequest);
        const qsizetype tcpip = requests.indexOf(QStringLiteral("tcpip:5555"));
        QVERIFY(shell > 0 && tcpip > shell);
        QCOMPARE(requests.at(shell - 1), QStringLiteral("host:tport:serial:R58M1"));
        QCOMPARE(requests.at(tcpip - 1), QStringLiteral("host:tport:serial:R58M1"));
    }

    void deviceThatChangedSinceTheListingFails_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<AdbIssue>("issue");
        QTest::newRow("now unauthorized") << "unauthorized" << AdbIssue::unauthorized;
        QTest::newRow("now offline") << "offline" << AdbIssue::offline;
        QTest::newRow("unplugged") << "unplugged" << AdbIssue::deviceGone;
        QTest::newRow("unplugged, a device without permission")
            << "no permissions" << AdbIssue::usbAccess;
        QTest::newRow("replugged under a new transport") << "replugged" << AdbIssue::deviceGone;
        // A reset is a broken connection, never a complete reply: the switch is not sent.
        QTest::newRow("listing cut by a reset") << "listing reset" << AdbIssue::serverUnavailable;
        QTest::newRow("address read cut by a reset") << "address reset" << AdbIssue::deviceGone;
    }

    void deviceThatChangedSinceTheListingFails() {
        QFETCH(QString, change);
        QFETCH(AdbIssue, issue);
        ListedDevice f;
        if (change == u"unauthorized" || change == u"offline") {
            f.fake().state = change;
        } else if (change == u"replugged") {
            f.fake().transportId = 9;
        } else if (change == u"listing reset") {
            f.shared.listingReset = true;
        } else if (change == u"address reset") {
            f.fake().addressReset = true;
        } else {
            f.shared.devices.clear();
        }
        if (change == u"no permissions") {
            f.shared.devices = {usbDevice("0123", "1-2", 5, "no permissions (udev)")};
        }
        QCOMPARE(failureOf(f.adb->enable(f.device)), issue);
        QVERIFY(!f.shared.requests.contains(QStringLiteral("tcpip:5555")));
    }

    void addressProblemsStillSwitch_data() {
        QTest::addColumn<QString>("addressOutput");
        QTest::addColumn<QString>("addressFailure");
        QTest::newRow("no ip command") << "/system/bin/sh: ip: not found\n" << QString();
        QTest::newRow("command refused") << QString() << "unknown service";
    }

    void addressProblemsStillSwitch() {
        QFETCH(QString, addressOutput);
        QFETCH(QString, addressFailure);
        ListedDevice f;
        f.fake().addressOutput = addressOutput;
        f.fake().addressFailure = addressFailure;
        QCOMPARE(runTask(f.adb->enable(f.device)), std::optional<QString>());
        QVERIFY(f.shared.requests.contains(QStringLiteral("tcpip:5555")));
    }

    void switchReply_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<std::optional<AdbIssue>>("issue");
        QTest::newRow("line among others, padded")
            << "note\n  restarting in TCP mode port: 5555  \r\nmore\n"
            << std::optional<AdbIssue>();
        QTest::newRow("an error text only") << "error: device not allowed\n"
                                            << std::optional<AdbIssue>(AdbIssue::rejected);
        QTest::newRow("another port") << "restarting in TCP mode port: 5556\n"
                                      << std::optional<AdbIssue>(AdbIssue::rejected);
    }

    void switchReply() {
        QFETCH(QString, reply);
        QFETCH(std::optional<AdbIssue>, issue);
        ListedDevice f;
        f.fake().tcpipReply = reply;
        QCOMPARE(failureOf(f.adb->enable(f.device)), issue);
    }

    void switchWithoutAnEndTimesOut() {
        AdbTimings timings = quickAdbTimings();
        timings.tcpipSwitch = 100ms;
        ListedDevice f(timings);
        f.shared.tcpipDelay = 1s;
        QCOMPARE(failureOf(f.adb->enable(f.device)), AdbIssue::timedOut);
    }

    void deviceWithoutSessionIsGone() {
        ListedDevice f;
        UsbDevice orphan = f.device;
        orphan.session.reset();
        QCOMPARE(failureOf(f.adb->enable(orphan)), AdbIssue::deviceGone);
    }
};

QTEST_GUILESS_MAIN(BundledAdbEnableTest)
#include "tst_bundled_adb_enable.moc"
