// The two device lists of an adb server and the address command's output, as tables.
#include "adb/BundledAdb.h"
#include "adb/DeviceListParsing.h"

#include <QTest>

using namespace cordaway;
using namespace cordaway::parsing;

namespace {

// One device as "serial|state|model|busAddress|transportId", or the unplaced entries as
// "#transportId=serial".
QStringList describe(const QList<UsbDevice>& devices) {
    QStringList lines;
    for (const UsbDevice& d : devices) {
        lines << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(d.serial, QString::fromLatin1(stateName(d.state)),
                          d.model.value_or(QStringLiteral("<none>")), d.busAddress)
                     .arg(d.transportId);
    }
    return lines;
}

// The entries by serial as "serial|state|model", sorted.
QStringList describe(const QHash<QString, UnplacedEntry>& entries) {
    QStringList lines;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        lines << QStringLiteral("%1|%2|%3")
                     .arg(it.key(), QString::fromLatin1(stateName(it->state)),
                          it->model.value_or(QStringLiteral("<none>")));
    }
    lines.sort();
    return lines;
}

QStringList describe(const QMap<qint64, QString>& unplaced) {
    QStringList lines;
    for (auto it = unplaced.begin(); it != unplaced.end(); ++it) {
        lines << QStringLiteral("#%1=%2").arg(it.key()).arg(it.value());
    }
    return lines;
}

} // namespace

class DeviceListParsingTest : public QObject {
    Q_OBJECT
private slots:
    void longListing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QStringList>("unplaced");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("permissionIssue");
        QTest::newRow("ready usb device")
            << "R58M12345       device usb:1-1 product:p model:Pixel_7 device:d transport_id:3\n"
            << QStringList{"R58M12345|ready|Pixel 7|usb:1-1|3"} << QStringList{} << QStringList{}
            << false;
        QTest::newRow("no permissions, whatever follows")
            << "0123 no permissions (missing udev rules?); see [http://x] usb:1-2 transport_id:4"
            << QStringList{} << QStringList{} << QStringList{} << true;
        QTest::newRow("other states and bad ids skipped")
            << "a recovery usb:1-1 transport_id:1\r\nb device usb:1-2\rc device usb:1-3 "
               "transport_id:0\nd device usb:1-4 transport_id:x1\n"
            << QStringList{} << QStringList{} << QStringList{} << false;
        QTest::newRow("states and line endings")
            << "a unauthorized usb:1-1 transport_id:1\r\nb authorizing usb:1-2 transport_id:2\r"
               "c offline usb:1-3 transport_id:3\nd connecting usb:1-4 transport_id:4"
            << QStringList{"a|unauthorized|<none>|usb:1-1|1", "b|unauthorized|<none>|usb:1-2|2",
                           "c|offline|<none>|usb:1-3|3", "d|offline|<none>|usb:1-4|4"}
            << QStringList{} << QStringList{} << false;
        QTest::newRow("network device and empty usb field are unplaced")
            << "192.168.1.5:5555 device product:p model:M transport_id:7\n"
               "e device usb: transport_id:8\n"
               "f device usb:1-9 transport_id:9\n"
               "192.168.1.5:5555 offline transport_id:7\n"
            << QStringList{"f|ready|<none>|usb:1-9|9"} << QStringList{"#7=192.168.1.5:5555", "#8=e"}
            << QStringList{"192.168.1.5:5555|offline|<none>", "e|ready|<none>"} << false;
        QTest::newRow("entries without ids: network ones kept, USB ones dropped")
            << "10.0.0.1:5555 device product:x model:y device:z\n"
               "[::1]:5555 unauthorized\n"
               "g device usb:1-2 product:p model:M device:d\n"
            << QStringList{} << QStringList{}
            << QStringList{"10.0.0.1:5555|ready|y", "[::1]:5555|unauthorized|<none>"} << false;
        QTest::newRow("control characters in a model are replaced")
            << "S9 device usb:1-1 model:Pixel\x1b]0;x\x07_7 transport_id:3\n"
            << QStringList{"S9|ready|Pixel\uFFFD]0;x\uFFFD 7|usb:1-1|3"} << QStringList{}
            << QStringList{} << false;
        QTest::newRow("header line and blanks")
            << "List of devices attached\n\n   \n"
            << QStringList{} << QStringList{} << QStringList{} << false;
    }

    void longListing() {
        QFETCH(QString, text);
        QFETCH(QStringList, devices);
        QFETCH(QStringList, unplaced);
        QFETCH(QStringList, entries);
        QFETCH(bool, permissionIssue);
        const LongListing listing = parseLongListing(text);
        QCOMPARE(describe(listing.devices), devices);
        QCOMPARE(describe(listing.unplacedSerials), unplaced);
        QCOMPARE(describe(listing.unplacedEntries), entries);
        QCOMPARE(listing.permissionIssue, permissionIssue);
    }

    void typedList_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<bool>("permissionIssue");
        const QString usbBlock = QStringLiteral(
            "device {\n  serial: \"S1\"\n  state: DEVICE\n  bus_address: \"usb:1-1\"\n"
            "  model: \"Pixel_7\"\n  connection_type: USB\n  transport_id: 3\n}\n");
        QTest::newRow("usb device")
            << usbBlock << QStringList{"S1|ready|Pixel 7|usb:1-1|3"} << false;
        QTest::newRow("other connection type skipped")
            << "device {\n  serial: \"S2\"\n  state: DEVICE\n  connection_type: SOCKET\n"
               "  transport_id: 4\n}\n"
            << QStringList{} << false;
        QTest::newRow("no permission on usb only counts for usb")
            << "device {\r\n  serial: \"S3\"\n  state: NOPERMISSION\n  connection_type: SOCKET\n"
               "  transport_id: 5\n}\ndevice {\n  serial: \"S4\"\n  state: NOPERMISSION\n"
               "  connection_type: USB\n  transport_id: 6\n}\n"
            << QStringList{} << true;
        QTest::newRow("unquoted serial skipped, missing bus address empty")
            << "device {\n  serial: S5\n  state: DEVICE\n  connection_type: USB\n"
               "  transport_id: 7\n}\ndevice {\n  serial: \"S6\"\n  state: AUTHORIZING\n"
               "  connection_type: USB\n  transport_id: 8\n}\n"
            << QStringList{"S6|unauthorized|<none>||8"} << false;
        QTest::newRow("control characters in a model are replaced")
            << "device {\n  serial: \"S8\"\n  state: DEVICE\n  model: \"Pixel\\0337\\n\"\n"
               "  connection_type: USB\n  transport_id: 4\n}\n"
            << QStringList{"S8|ready|Pixel\uFFFD7\uFFFD||4"} << false;
        QTest::newRow("nested message does not end the block")
            << "device {\n  serial: \"S7\"\n  state: CONNECTING\n  features {\n    x: 1\n  }\n"
               "  connection_type: USB\n  transport_id: 9\n}\n"
            << QStringList{"S7|offline|<none>||9"} << false;
        QTest::newRow("unknown state, bad id, later key wins")
            << "device {\n  serial: \"S8\"\n  state: BOOTLOADER\n  connection_type: USB\n"
               "  transport_id: 10\n}\ndevice {\n  serial: \"S9\"\n  state: DEVICE\n"
               "  connection_type: USB\n  transport_id: 0\n}\ndevice {\n  serial: \"S10\"\n"
               "  state: OFFLINE\n  state: DEVICE\n  model: \"a: b\"\n  connection_type: USB\n"
               "  transport_id: 11\n}\n"
            << QStringList{"S10|ready|a: b||11"} << false;
    }

    void typedList() {
        QFETCH(QString, text);
        QFETCH(QStringList, devices);
        QFETCH(bool, permissionIssue);
        const Inventory inventory = BundledAdb::parseInventory(text);
        QCOMPARE(describe(inventory.devices), devices);
        QCOMPARE(inventory.permissionIssue, permissionIssue);
    }

    void protoStrings_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("decoded");
        QTest::addColumn<bool>("present");
        QTest::newRow("octal utf-8 bytes") << "\"caf\\303\\251\"" << QStringLiteral("café") << true;
        QTest::newRow("quote and backslash") << "\"a\\\"b\\\\c\\'d\""
                                             << "a\"b\\c'd" << true;
        QTest::newRow("control escapes") << "\"x\\ny\\tz\\r\""
                                         << "x\ny\tz\r" << true;
        QTest::newRow("broken utf-8") << "\"\\377\"" << QStringLiteral("\uFFFD") << true;
        QTest::newRow("empty") << "\"\"" << QString() << true;
        QTest::newRow("single quote character") << "\"" << QString() << false;
        QTest::newRow("unquoted") << "abc" << QString() << false;
    }

    void protoStrings() {
        QFETCH(QString, value);
        QFETCH(QString, decoded);
        QFETCH(bool, present);
        const auto result = protoString(value);
        QCOMPARE(result.has_value(), present);
        if (present) {
            QCOMPARE(*result, decoded);
        }
        QVERIFY(!protoString(std::nullopt));
    }

    void lanAddress_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("address");
        const QString eth = "2: eth0    inet 10.0.0.7/24 brd 10.0.0.255 scope global eth0\n";
        const QString wlan = "30: wlan0    inet 192.168.1.23/24 brd 192.168.1.255 scope global\n";
        const QString rmnet = "12: rmnet_data0    inet 100.64.3.2/30 scope global rmnet_data0\n";
        QTest::newRow("wifi wins over wired") << eth + wlan << "192.168.1.23";
        QTest::newRow("wired is the fallback") << rmnet + eth << "10.0.0.7";
        QTest::newRow("mobile data only") << rmnet << QString();
        QTest::newRow("suffix after @") << "5: wlan0@if6    inet 172.16.4.9/16 scope global wlan0"
                                        << "172.16.4.9";
        QTest::newRow("link-local wifi passed over")
            << "3: wlan0 inet 169.254.10.1/16 scope global\r\n4: wlan1 inet 192.168.7.7/24 scope "
               "global"
            << "192.168.7.7";
        QTest::newRow("loopback, multicast, zero")
            << "1: wlan0 inet 127.0.0.1/8\n2: wlan1 inet 224.0.0.5/8\n3: wifi0 inet 0.1.2.3/8\r"
               "4: WIFI1 inet 10.9.8.7/8"
            << "10.9.8.7";
        QTest::newRow("first wired, first wifi")
            << "1: en0 inet 10.1.1.1/8\n2: eth1 inet 10.2.2.2/8"
            << "10.1.1.1";
        QTest::newRow("not an address")
            << "1: wlan0 inet 1.2.3/8\n2: wlan1 inet 300.1.1.1/8" << QString();
        QTest::newRow("no ip command") << "/system/bin/sh: ip: not found\n" << QString();
        QTest::newRow("leading zeros are not octal")
            << "1: wlan0 inet 010.001.002.003/8\n2: wlan1 inet 10.1.2.3/8"
            << "10.1.2.3";
        QTest::newRow("broadcast") << "1: wlan0 inet 255.255.255.255/32" << QString();
        QTest::newRow("highest octets") << "1: wlan0 inet 223.255.254.255/24"
                                        << "223.255.254.255";
    }

    void lanAddress() {
        QFETCH(QString, output);
        QFETCH(QString, address);
        QCOMPARE(BundledAdb::lanAddress(output).value_or(QString()), address);
    }
};

QTEST_GUILESS_MAIN(DeviceListParsingTest)
#include "tst_device_list_parsing.moc"
