// cordaway-cli end to end: the real executable, copied into a folder beside the fake adb, as an
// installed command finds its adb next to itself.
#include "FakeAdbRun.h"
#include "ProcessProbe.h"

#include "l10n/AppLocalizationsLookup.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace cordaway::testing;

namespace {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class CliFolder {
public:
    CliFolder() {
        const QDir bin(QCoreApplication::applicationDirPath());
        QFile::copy(bin.filePath(QStringLiteral("cordaway-cli")), cli());
        QFile::copy(FakeAdbRun::executable(), m_dir.filePath(QStringLiteral("adb")));
    }

    QString cli() const { return m_dir.filePath(QStringLiteral("cordaway-cli")); }

    void start(QProcess& process, const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ANDROID_ADB_SERVER_PORT"),
                           QString::number(unusedPort()));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        process.setProcessEnvironment(environment);
        process.start(cli(), arguments);
    }

    CliRun run(const QStringList& arguments) const {
        QProcess process;
        start(process, arguments);
        process.waitForFinished(30000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

private:
    QTemporaryDir m_dir;
};

QJsonArray labDevices() {
    const QString wifi = QStringLiteral("9: wlan0 inet 10.0.0.%1/24 scope global wlan0\n");
    return {
        QJsonObject{{"serial", "AAA"},
                    {"usb", "1-1"},
                    {"model", "Pixel_7"},
                    {"transportId", 1},
                    {"address", wifi.arg(11)}},
        QJsonObject{
            {"serial", "BBB"}, {"usb", "1-2"}, {"state", "unauthorized"}, {"transportId", 2}},
        QJsonObject{{"serial", "CCC"}, {"usb", "1-3"}, {"transportId", 3}},
    };
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT
private slots:
    void listAsJson() {
        FakeAdbRun run;
        run.setDevices(labDevices());
        CliFolder folder;
        const CliRun result = folder.run({"list", "--json"});
        QCOMPARE(result.exitCode, 0);
        const QJsonObject root = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QCOMPARE(root.value("permissionIssue").toBool(true), false);
        const QJsonArray devices = root.value("devices").toArray();
        QCOMPARE(devices.size(), 3);
        const QJsonObject first = devices.at(0).toObject();
        QCOMPARE(first.value("serial").toString(), QStringLiteral("AAA"));
        QCOMPARE(first.value("model").toString(), QStringLiteral("Pixel 7"));
        QCOMPARE(first.value("busAddress").toString(), QStringLiteral("usb:1-1"));
        QCOMPARE(first.value("transportId").toInt(), 1);
        QCOMPARE(devices.at(1).toObject().value("state").toString(),
                 QStringLiteral("unauthorized"));
        QVERIFY(devices.at(2).toObject().value("model").isNull());
        QCOMPARE(run.starts().size(), 1);
        QTRY_VERIFY(!processAlive(run.pid(0)));
    }

    void listAsText() {
        FakeAdbRun run;
        run.setDevices(labDevices());
        const CliRun result = CliFolder().run({"list"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out.split(u'\n', Qt::SkipEmptyParts).value(1),
                 QStringLiteral("BBB\tunauthorized\t-\tusb:1-2"));
    }

    void enable_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("all ready devices")
            << QStringList{"enable", "--all"} << 0
            << QStringList{"AAA\t10.0.0.11:5555", "CCC\tenabled, no address"};
        QTest::newRow("a named device that is not ready")
            << QStringList{"enable", "BBB", "AAA"} << 1
            << QStringList{"AAA\t10.0.0.11:5555", "BBB\tUnlock your device, then tap Allow."};
        QTest::newRow("a serial that is not attached")
            << QStringList{"enable", "ZZZ"} << 1
            << QStringList{"ZZZ\tThe device is no longer available. Reconnect it and try again."};
    }

    void enable() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, lines);
        FakeAdbRun run;
        run.setDevices(labDevices());
        const CliRun result = CliFolder().run(arguments);
        QCOMPARE(result.out.split(u'\n', Qt::SkipEmptyParts), lines);
        QCOMPARE(result.exitCode, exitCode);
    }

    void enableAsJson() {
        FakeAdbRun run;
        run.setDevices(labDevices());
        const CliRun result = CliFolder().run({"enable", "--all", "--json"});
        const QJsonArray results =
            QJsonDocument::fromJson(result.out.toUtf8()).object().value("results").toArray();
        QCOMPARE(results.size(), 2);
        QCOMPARE(results.at(0).toObject().value("address").toString(),
                 QStringLiteral("10.0.0.11:5555"));
        QCOMPARE(results.at(1).toObject().value("enabled").toBool(), true);
        QVERIFY(results.at(1).toObject().value("address").isNull());
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no command") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"frobnicate"};
        QTest::newRow("enable without devices") << QStringList{"enable"};
        QTest::newRow("all and serials") << QStringList{"enable", "--all", "AAA"};
        QTest::newRow("unknown option") << QStringList{"list", "--yaml"};
    }

    void usageErrors() {
        QFETCH(QStringList, arguments);
        FakeAdbRun run;
        const CliRun result = CliFolder().run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.err.contains(QStringLiteral("Usage:")));
        QCOMPARE(run.starts().size(), 0);
    }

    void inventoryFailureIsExitStatusTwo() {
        FakeAdbRun run;
        run.setMode("exit");
        const CliRun result = CliFolder().run({"list"});
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.err.trimmed(), QStringLiteral("Can’t connect to ADB. Try again."));
    }

    void versionAndHelp() {
        const CliFolder folder;
        QCOMPARE(folder.run({"--version"}).out.trimmed(),
                 QStringLiteral("cordaway-cli " CORDAWAY_VERSION));
        const CliRun help = folder.run({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains(QStringLiteral("cordaway-cli enable")));
    }

    // A signal ends the command only after its private server has stopped in order (SIGTERM
    // first, SIGKILL a second later for a server that ignores it), with 128 + the signal's
    // number and nothing on stderr. SIGKILL leaves the server to the kernel.
    void signalEndsTheCommandAfterItsServer_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("SIGINT during the server's start")
            << int(SIGINT) << QByteArray("mute") << QStringList{"list"};
        QTest::newRow("SIGTERM during the server's start")
            << int(SIGTERM) << QByteArray("mute") << QStringList{"list"};
        QTest::newRow("SIGTERM mid-enable")
            << int(SIGTERM) << QByteArray("serve") << QStringList{"enable", "--all"};
        QTest::newRow("SIGHUP mid-enable, server ignoring SIGTERM")
            << int(SIGHUP) << QByteArray("stubborn") << QStringList{"enable", "AAA"};
        QTest::newRow("SIGKILL mid-enable")
            << int(SIGKILL) << QByteArray("serve") << QStringList{"enable", "--all"};
    }

    void signalEndsTheCommandAfterItsServer() {
        QFETCH(int, signalNumber);
        QFETCH(QByteArray, mode);
        QFETCH(QStringList, arguments);
        FakeAdbRun run;
        run.setMode(mode);
        run.setDevices(labDevices());
        run.setSwitchDelay(std::chrono::seconds(30));
        CliFolder folder;
        QProcess process;
        folder.start(process, arguments);
        QTRY_COMPARE(run.starts().size(), 1);
        const qint64 server = run.pid(0);
        if (arguments.first() == u"enable") {
            QTRY_VERIFY(run.sawRequest(server, QStringLiteral("tcpip:5555")));
        }
        ::kill(pid_t(process.processId()), signalNumber);
        QVERIFY(process.waitForFinished(10000));
        if (signalNumber == SIGKILL) {
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
            QTRY_VERIFY(!processAlive(server));
            return;
        }
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 128 + signalNumber);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
        QVERIFY(run.sawTerminate(server));
        QVERIFY(!processAlive(server));
    }

    void controlCharactersNeverReachTheTerminal() {
        FakeAdbRun run;
        const QString hostile = QStringLiteral("E\x1b]0;owned\x07\x9b"
                                               "2J");
        run.setDevices({QJsonObject{{"serial", hostile}, {"usb", "1-1"}, {"transportId", 1}}});
        CliFolder folder;
        const CliRun text = folder.run({"list"});
        QCOMPARE(text.out, QStringLiteral("E\uFFFD]0;owned\uFFFD\uFFFD"
                                          "2J\tready\t-\tusb:1-1\n"));
        const CliRun json = folder.run({"list", "--json"});
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(root.value("devices").toArray().at(0).toObject().value("serial").toString(),
                 hostile);
        QVERIFY(!json.out.contains(QChar(0x1b)));
    }

    void enableAsJsonWithNothingReady() {
        FakeAdbRun run;
        run.setDevices({QJsonObject{
            {"serial", "BBB"}, {"usb", "1-2"}, {"state", "unauthorized"}, {"transportId", 2}}});
        const CliRun result = CliFolder().run({"enable", "--all", "--json"});
        QCOMPARE(result.out.trimmed(), QStringLiteral("{\"results\":[]}"));
        QCOMPARE(result.exitCode, 1);
    }

    void nothingReadyIsSaidInTheUsersLanguage() {
        FakeAdbRun run;
        CliFolder folder;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ANDROID_ADB_SERVER_PORT"),
                           QString::number(unusedPort()));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        process.setProcessEnvironment(environment);
        process.start(folder.cli(), {"enable", "--all"});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()).trimmed(),
                 cordaway::lookupAppLocalizations(QStringLiteral("de"))->emptyHelp());
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
