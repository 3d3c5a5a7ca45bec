// ANDROID_ADB_SERVER_PORT read as adb 29 reads it, value by value as observed with that adb.
#include "adb/StandardServerPort.h"

#include <QTest>

using namespace cordaway;

// Checks how the text of ANDROID_ADB_SERVER_PORT becomes a port, first through the parser alone
// and then through the process environment. The table gives parseStandardServerPort one text per
// row, with an empty optional for a refusal. The environment test then sets the real variable and
// checks that a refused text is kept for the error message.
Q_DECLARE_METATYPE(std::optional<quint16>)

class StandardServerPortTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<quint16>>("port");
        const std::optional<quint16> refused;
        QTest::newRow("empty: the default") << "" << std::optional<quint16>(5037);
        QTest::newRow("decimal") << "5038" << std::optional<quint16>(5038);
        // 0x13ae is 4096 + 768 + 160 + 14 = 5038.
        QTest::newRow("hexadecimal") << "0x13ae" << std::optional<quint16>(5038);
        QTest::newRow("hexadecimal, capital X") << "0X13AE" << std::optional<quint16>(5038);
        QTest::newRow("leading space") << " 5038" << std::optional<quint16>(5038);
        QTest::newRow("plus sign") << "+5038" << std::optional<quint16>(5038);
        // Automatic base detection, as strtol does with base 0, would take the leading zero for
        // octal and stop at the 8.
        QTest::newRow("leading zero, not octal") << "05038" << std::optional<quint16>(5038);
        QTest::newRow("highest") << "65535" << std::optional<quint16>(65535);
        QTest::newRow("zero") << "0" << refused;
        QTest::newRow("above the highest") << "65536" << refused;
        // The range has to be checked before narrowing: cut to 16 bits, 70000 would be 4464.
        QTest::newRow("far above") << "70000" << refused;
        QTest::newRow("letters") << "abc" << refused;
        QTest::newRow("trailing letter") << "5038x" << refused;
        QTest::newRow("negative") << "-5038" << refused;
        QTest::newRow("trailing space") << "5038 " << refused;
        QTest::newRow("only a hexadecimal prefix") << "0x" << refused;
        QTest::newRow("only white space") << "  " << refused;
    }

    void parse() {
        QFETCH(QString, value);
        QFETCH(std::optional<quint16>, port);
        QCOMPARE(parseStandardServerPort(value), port);
    }

    void fromTheEnvironment() {
        // The variable may be set where the tests run, so it is cleared before the default is
        // checked.
        qunsetenv("ANDROID_ADB_SERVER_PORT");
        QCOMPARE(standardServerPort().port, std::optional<quint16>(5037));
        qputenv("ANDROID_ADB_SERVER_PORT", "5038x");
        const StandardServerPort invalid = standardServerPort();
        QCOMPARE(invalid.port, std::optional<quint16>());
        QCOMPARE(invalid.value, QStringLiteral("5038x"));
        QCOMPARE(invalidStandardServerPortMessage(invalid.value),
                 QStringLiteral("$ANDROID_ADB_SERVER_PORT must be a positive number less than "
                                "65535: got \"5038x\""));
        qunsetenv("ANDROID_ADB_SERVER_PORT");
    }
};

QTEST_GUILESS_MAIN(StandardServerPortTest)
#include "tst_standard_server_port.moc"
