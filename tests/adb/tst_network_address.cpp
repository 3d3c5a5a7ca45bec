// What the address field and `cordaway-cli connect` accept: whatever passes reaches the adb server
// as exactly one "host:port".
#include "adb/NetworkAddress.h"

#include <QTest>

using namespace cordaway;

// Runs networkAddress over a table of texts and compares what it returns with the one "host:port"
// expected, or with a refusal. Qt Test pairs the two slots by name: addresses_data fills the
// table, then addresses runs once for each row. The rows move from IPv4 and ports through
// malformed text and IPv6 to the length limits of host names and numbers posing as names. A
// refusal arrives as an empty optional, which the comparison turns into the empty string the table
// uses. Nothing is resolved or contacted, so only the form of the text counts.
class NetworkAddressTest : public QObject {
    Q_OBJECT
private slots:
    void addresses_data() {
        QTest::addColumn<QString>("text");
        // Empty when the text is refused.
        QTest::addColumn<QString>("address");
        QTest::newRow("IPv4 with port") << "192.168.1.20:5555"
                                        << "192.168.1.20:5555";
        QTest::newRow("IPv4 takes the default port") << "192.168.1.20"
                                                     << "192.168.1.20:5555";
        QTest::newRow("another port") << "10.0.0.7:40123"
                                      << "10.0.0.7:40123";
        QTest::newRow("lowest port") << "10.0.0.7:1"
                                     << "10.0.0.7:1";
        QTest::newRow("highest port") << "10.0.0.7:65535"
                                      << "10.0.0.7:65535";
        // The port is rewritten from its value, not copied as typed: five digits "05555" come back
        // as "5555".
        QTest::newRow("leading zeros in the port") << "10.0.0.7:05555"
                                                   << "10.0.0.7:5555";
        QTest::newRow("host name") << "pixel-7.local"
                                   << "pixel-7.local:5555";
        QTest::newRow("one letter") << "p"
                                    << "p:5555";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("port zero") << "10.0.0.7:0"
                                   << "";
        QTest::newRow("port above range") << "10.0.0.7:65536"
                                          << "";
        // Needs a range check before any narrowing: cut to 16 bits, 555555 would become 31267 and
        // look like a usable port.
        QTest::newRow("port of six digits") << "10.0.0.7:555555"
                                            << "";
        QTest::newRow("empty port") << "10.0.0.7:"
                                    << "";
        QTest::newRow("port only") << ":5555"
                                   << "";
        QTest::newRow("two ports") << "10.0.0.7:5555:5556"
                                   << "";
        // Surrounding spaces are refused, not trimmed, so a caller that wants to forgive them has
        // to trim first.
        QTest::newRow("spaces around") << " 10.0.0.7 "
                                       << "";
        QTest::newRow("space inside") << "10.0.0 .7"
                                      << "";
        QTest::newRow("a second request") << "10.0.0.1;reboot"
                                          << "";
        QTest::newRow("a line break") << "10.0.0.1\nhost:kill"
                                      << "";
        QTest::newRow("leading hyphen") << "-pixel"
                                        << "";
        QTest::newRow("trailing dot") << "pixel."
                                      << "";
        QTest::newRow("underscore") << "my_phone"
                                    << "";
        QTest::newRow("scheme") << "adb://10.0.0.7"
                                << "";
        // These are Arabic-Indic digits. A check by Unicode digit class, such as QChar::isDigit,
        // would let them pass; the accepted set has to be ASCII.
        QTest::newRow("non-ASCII digits") << "١٩٢.١٦٨.١.٢٠"
                                          << "";
        QTest::newRow("IPv6 in brackets with a port") << "[::1]:5555"
                                                      << "[::1]:5555";
        QTest::newRow("IPv6 in brackets takes the default port") << "[fe80::1]"
                                                                 << "[fe80::1]:5555";
        // An address without brackets gains them, since otherwise the colon before the added port
        // could not be told from those of the address.
        QTest::newRow("IPv6 without brackets and port") << "fe80::1%wlan0"
                                                        << "[fe80::1%wlan0]:5555";
        QTest::newRow("IPv6 zone id in brackets") << "[fe80::1%wlan0]:40123"
                                                  << "[fe80::1%wlan0]:40123";
        QTest::newRow("IPv4-mapped IPv6") << "[::ffff:10.0.0.7]:5555"
                                          << "[::ffff:10.0.0.7]:5555";
        // The last group looks like a port but stays part of the address, so the default port is
        // still added after the brackets.
        QTest::newRow("IPv6 without brackets is all address, as for adb") << "fe80::1:5555"
                                                                          << "[fe80::1:5555]:5555";
        QTest::newRow("not IPv6 in brackets") << "[fe80::g]:5555"
                                              << "";
        // Brackets are accepted around IPv6 only, even when what they hold would pass without
        // them.
        QTest::newRow("brackets around IPv4") << "[10.0.0.7]:5555"
                                              << "";
        QTest::newRow("zone id with a request after it") << "fe80::1%wlan0;reboot"
                                                         << "";
        QTest::newRow("empty brackets") << "[]:5555"
                                        << "";
        // In a regular expression a plain $ also matches before a final line break, so a pattern
        // has to be anchored at the true end to refuse this.
        QTest::newRow("trailing line break") << "10.0.0.7\n"
                                             << "";
        QTest::newRow("trailing line break after a port") << "10.0.0.7:5555\n"
                                                          << "";
        // A name is at most 253 characters in labels of at most 63.
        const QString longestName =
            QStringList(3, QString(63, u'a')).join(u'.') + u'.' + QString(61, u'a');
        // Three labels of 63 with two dots between them make 191, and one more dot and 61 letters
        // make 253, exactly the limit.
        QTest::newRow("longest host name") << longestName << longestName + ":5555";
        // The last label grows to 62, still allowed, so the total of 254 alone causes the refusal.
        QTest::newRow("host name too long") << longestName + u'a' << "";
        QTest::newRow("label too long") << QString(64, u'a') + ".local"
                                        << "";
        QTest::newRow("empty label") << "pixel..local"
                                     << "";
        QTest::newRow("label ending in a hyphen") << "pixel-.local"
                                                  << "";
        // A resolver would make up an IPv4 address from these.
        QTest::newRow("a number") << "2"
                                  << "";
        QTest::newRow("two octets") << "10.1"
                                    << "";
        QTest::newRow("three octets") << "192.168.1:5555"
                                      << "";
        QTest::newRow("an octet above 255") << "192.168.1.300"
                                            << "";
        QTest::newRow("an octet with a leading zero") << "010.0.0.1"
                                                      << "";
        QTest::newRow("a hexadecimal octet") << "0x7f.0.0.1"
                                             << "";
        // The last label decides: a numeric one makes the text a failed IPv4 address, while the
        // next row has its number in front and passes as a name.
        QTest::newRow("a name ending in a number label") << "pixel.7"
                                                         << "";
        QTest::newRow("a name with a number label inside") << "10.pixel.local"
                                                           << "10.pixel.local:5555";
        // The "::" before the NUL is a valid address by itself, so a parser that stops at the NUL
        // would accept the text. QChar(0) puts the NUL inside the string, which keeps its full
        // length.
        QTest::newRow("IPv6 followed by a NUL") << QStringLiteral("::") + QChar(0) + "host:kill"
                                                << "";
        QTest::newRow("zero octets") << "0.0.0.0:5555"
                                     << "0.0.0.0:5555";
    }

    void addresses() {
        QFETCH(QString, text);
        QFETCH(QString, address);
        QCOMPARE(networkAddress(text).value_or(QString()), address);
    }
};

QTEST_GUILESS_MAIN(NetworkAddressTest)
#include "tst_network_address.moc"
