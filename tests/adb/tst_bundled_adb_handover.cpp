// Once the bridge has started the standard adb server itself for a Wi-Fi connection, that server
// takes over the USB devices from the private one: one server of the app's making at a time.
#include "EventLoopDrain.h"
#include "FakeAdbRun.h"
#include "FakeAdbServer.h"
#include "ProcessProbe.h"
#include "TaskRunner.h"

#include "adb/BundledAdb.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

namespace {

const QString phone = QStringLiteral("192.168.7.21:5555");
const QJsonObject pluggedPhone{{"serial", "R58M1"},
                               {"usb", "1-4"},
                               {"transportId", 7},
                               {"address", "5: wlan0    inet 192.168.7.21/24 brd 192.168.7.255"}};
const QJsonObject phoneEndpoint{{"address", phone}};

QStringList argumentsOf(const QJsonObject& start) {
    return start["arguments"].toVariant().toStringList();
}

qsizetype serverLaunches(const FakeAdbRun& run) {
    const QList<QJsonObject> starts = run.starts();
    return std::count_if(starts.begin(), starts.end(), [](const QJsonObject& start) {
        return argumentsOf(start).contains("start-server");
    });
}

// The pid of the server the fake adb's start-server left running on the port.
qint64 standardServerPid(const FakeAdbRun& run, quint16 port) {
    for (const QJsonObject& start : run.starts()) {
        if (argumentsOf(start) ==
            QStringList({"-L", QStringLiteral("tcp:%1").arg(port), "server", "nodaemon"})) {
            return start["pid"].toInteger();
        }
    }
    return 0;
}

// The fake standard server lists nothing until the test lets it claim the phone.
struct HandOverFixture {
    FakeAdbRun run;
    DaemonReaper reaper{run};
    quint16 standardPort = unusedPort();
    std::unique_ptr<BundledAdb> adb;

    explicit HandOverFixture(AdbTimings::Duration grace) {
        run.setDevices({pluggedPhone});
        run.setStandardDevices({});
        run.setEndpoints({phoneEndpoint});
        BundledAdbOptions options = fakeAdbOptions(standardPort);
        options.timings.handOverGrace = grace;
        adb = std::make_unique<BundledAdb>(fixedHome(std::nullopt), options);
    }
    ~HandOverFixture() { runTask(adb->close()); }

    qint64 privatePid() const { return run.pid(0); }
    qint64 standardPid() const { return standardServerPid(run, standardPort); }
    bool standardAdopted() const { return run.sawRequest(standardPid(), "host:track-devices"); }
    void claimUsbDevices() { run.setStandardDevices({pluggedPhone}); }

    // The private server lists the phone; the connect starts the standard server.
    void connectFromThePrivateServer() {
        const Inventory first = runTask(adb->inventory());
        QCOMPARE(first.devices.size(), 1);
        QVERIFY(!first.devices[0].session->shared);
        QCOMPARE(runTask(adb->connectWireless(phone)), std::optional<ConnectIssue>());
        QCOMPARE(serverLaunches(run), 1);
        QVERIFY(processAlive(standardPid()));
    }
};

} // namespace

class BundledAdbHandOverTest : public QObject {
    Q_OBJECT
private slots:
    void privateServerStopsOnceTheSwitchInFlightHasAnswered() {
        HandOverFixture f(60s);
        f.run.holdSwitches();
        const UsbDevice listed = runTask(f.adb->inventory()).devices.value(0);
        QCoro::Task<std::optional<QString>> enabling = f.adb->enable(listed);
        QTRY_VERIFY(f.run.sawRequest(f.privatePid(), "tcpip:5555"));

        QCOMPARE(runTask(f.adb->connectWireless(phone)), std::optional<ConnectIssue>());
        QCOMPARE(serverLaunches(f.run), 1);
        drainEventLoop();
        // The switch is still in flight on the private server, which therefore keeps running and
        // still answers the listing.
        QVERIFY(processAlive(f.privatePid()));
        QVERIFY(!f.run.sawTerminate(f.privatePid()));
        const Inventory during = runTask(f.adb->inventory());
        QCOMPARE(during.devices.size(), 1);
        QVERIFY(!during.devices[0].session->shared);

        f.run.releaseSwitches();
        QCOMPARE(runTask(std::move(enabling)), std::optional<QString>(phone));
        QTRY_VERIFY(f.run.sawTerminate(f.privatePid()));
        QTRY_VERIFY(!processAlive(f.privatePid()));

        // Not yet claimed: the standard server's empty listing is taken as it is.
        const Inventory unclaimed = runTask(f.adb->inventory());
        QVERIFY(unclaimed.devices.isEmpty());
        QVERIFY(f.standardAdopted());
        f.claimUsbDevices();
        const Inventory claimed = runTask(f.adb->inventory());
        QCOMPARE(claimed.devices.size(), 1);
        QVERIFY(claimed.devices[0].session->shared);
        // The phone listed before the hand-over is the private server's and fails cleanly.
        QCOMPARE(failureOf(f.adb->enable(listed)), AdbIssue::serverUnavailable);

        // The standard server answers from now on: nothing more is started.
        QCOMPARE(runTask(f.adb->connectWireless(phone)), std::optional<ConnectIssue>());
        QCOMPARE(f.run.starts().size(), 3);

        // Closing stops nothing of the user's: the standard server is theirs now.
        runTask(f.adb->close());
        QVERIFY(processAlive(f.standardPid()));
        QVERIFY(!f.run.sawTerminate(f.standardPid()));
        QVERIFY(!f.run.sawRequest(f.standardPid(), "host:kill"));
    }

    void serverChoiceAfterTheHandOver_data() {
        QTest::addColumn<bool>("graceOver");
        QTest::addColumn<bool>("claimed");
        QTest::addColumn<bool>("privateStarted");
        QTest::newRow("within the grace, nothing claimed yet") << false << false << false;
        QTest::newRow("within the grace, the phone claimed") << false << true << false;
        QTest::newRow("after the grace, nothing claimed") << true << false << true;
        QTest::newRow("after the grace, the phone claimed") << true << true << false;
    }

    void serverChoiceAfterTheHandOver() {
        QFETCH(bool, graceOver);
        QFETCH(bool, claimed);
        QFETCH(bool, privateStarted);
        // Long enough for the listing right after the stop to fall within it.
        const AdbTimings::Duration grace = graceOver ? 300ms : 2s;
        HandOverFixture f(grace);
        f.connectFromThePrivateServer();
        QTRY_VERIFY(!processAlive(f.privatePid()));
        if (claimed) {
            f.claimUsbDevices();
        }
        if (graceOver) {
            QTest::qWait(int(grace.count()) + 100);
        }

        const Inventory listed = runTask(f.adb->inventory());
        QCOMPARE(listed.devices.size(), claimed || privateStarted ? 1 : 0);
        QCOMPARE(f.run.starts().size(), privateStarted ? 4 : 3);
        QCOMPARE(f.standardAdopted(), !privateStarted);
        QCOMPARE(serverLaunches(f.run), 1);
        if (!privateStarted) {
            // Adopted, it stays in use while it answers, with or without devices.
            f.run.setStandardDevices({});
            QTest::qWait(int(grace.count()) + 100);
            QVERIFY(runTask(f.adb->inventory()).devices.isEmpty());
            QCOMPARE(f.run.starts().size(), 3);
        }
    }

    void standardServerThatGoesAwayIsFollowedByAPrivateOne() {
        HandOverFixture f(60s);
        f.connectFromThePrivateServer();
        QTRY_VERIFY(!processAlive(f.privatePid()));
        QVERIFY(runTask(f.adb->inventory()).devices.isEmpty());
        ::kill(pid_t(f.standardPid()), SIGTERM);
        QTRY_VERIFY(!processAlive(f.standardPid()));
        // Nothing answers on the standard port any more: the grace does not keep the devices
        // from the user.
        QCOMPARE(runTask(f.adb->inventory()).devices.size(), 1);
        QCOMPARE(f.run.starts().size(), 4);
    }

    void connectsThatFindNoServerStartOne() {
        HandOverFixture f(60s);
        QCoro::Task<std::optional<ConnectIssue>> first = f.adb->connectWireless(phone);
        QCoro::Task<std::optional<ConnectIssue>> second = f.adb->connectWireless(phone);
        QCOMPARE(runTask(std::move(first)), std::optional<ConnectIssue>());
        QCOMPARE(runTask(std::move(second)), std::optional<ConnectIssue>());
        QCOMPARE(serverLaunches(f.run), 1);
    }

    // Debian's adb as the private server and as the standard server the connect starts.
    void realAdbHandsOverToTheStandardServer() {
        const quint16 standardPort = unusedPort();
        // The standard server runs in the app's own environment; its keys go to this home, not
        // into that of whoever runs the tests. It is stopped also when a check fails.
        struct StandardServerReaper {
            quint16 port;
            QTemporaryDir home;
            QByteArray ownHome = qgetenv("HOME");
            StandardServerReaper(quint16 standardPort)
                : port(standardPort) {
                qputenv("HOME", home.path().toLocal8Bit());
            }
            ~StandardServerReaper() {
                for (qint64 pid :
                     processesWithArgument("adb", QStringLiteral("tcp:%1").arg(port))) {
                    ::kill(pid_t(pid), SIGKILL);
                }
                qputenv("HOME", ownHome);
            }
        } reaper(standardPort);
        const QTemporaryDir& home = reaper.home;
        BundledAdbOptions options;
        options.executable = QCoreApplication::applicationDirPath() + QStringLiteral("/adb");
        options.sharedPort = standardPort;
        options.timings.handOverGrace = 60s;
        options.wireless = quickWirelessTimings();
        BundledAdb adb(fixedHome(home.path()), options);
        const qint64 self = QCoreApplication::applicationPid();

        QVERIFY(runTask(adb.inventory()).devices.isEmpty());
        QCOMPARE(childProcesses(self, "adb").size(), 1);
        // Nothing listens there, but reaching for it starts the standard server.
        const quint16 nobody = unusedPort();
        QVERIFY(runTask(adb.connectWireless(QStringLiteral("127.0.0.1:%1").arg(nobody))));
        const QList<qint64> standard =
            processesWithArgument("adb", QStringLiteral("tcp:%1").arg(standardPort));
        QCOMPARE(standard.size(), 1);
        QTRY_COMPARE(childProcesses(self, "adb").size(), 0);

        QVERIFY(runTask(adb.inventory()).devices.isEmpty());
        QCOMPARE(childProcesses(self, "adb").size(), 0);
        runTask(adb.close());
        QVERIFY(processAlive(standard[0]));
    }
};

QTEST_GUILESS_MAIN(BundledAdbHandOverTest)
#include "tst_bundled_adb_handover.moc"
