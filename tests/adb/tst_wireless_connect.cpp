// Connecting the user's standard adb server to a switched device over Wi-Fi: the fake standard
// server answers connect requests as adb 29 does, for addresses the test scripts.
#include "BridgeFixture.h"
#include "ProcessProbe.h"

#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

// Drives BundledAdb's Wi-Fi calls against a fake standard server and checks both the result and
// the requests that server recorded. A test scripts the fake, makes it listen, builds the bridge
// on its port, runs a call to its end with runTask and closes the bridge. FakeAdbRun stands for
// the adb executable and records its launches, which shows whether a server was started. The tests
// cover connecting with retries, the single try, disconnecting, listing and an unreadable server
// port. A connect reports success as an empty optional.
Q_DECLARE_METATYPE(std::optional<cordaway::ConnectIssue>)

namespace {

const QString phone = QStringLiteral("192.168.7.21:5555");
// Built from phone, so it has to stay below it: constants at this level are initialized in the
// order they are written.
const QString connectRequest = QStringLiteral("host:connect:") + phone;

// Which standard server the bridge meets.
enum class StandardServer { running, olderVersion, withoutIds, none, noneAndNoAdb };

// The same script as the fake server's endpoints, in JSON for the server process that the fake adb
// starts.
QJsonObject endpointJson(int refusals, bool unreachable, const QString& state) {
    return {
        {"address", phone}, {"refusals", refusals}, {"unreachable", unreachable}, {"state", state}};
}

} // namespace

// Stands outside the unnamed namespace because the macro specializes a Qt template, which cannot
// be done from inside another namespace.
Q_DECLARE_METATYPE(StandardServer)

class WirelessConnectTest : public QObject {
    Q_OBJECT
private slots:
    // Refusals, unreachable and the state script the device; the issue and the request count are
    // what should come of it. An empty issue means connected.
    void connectOutcomes_data() {
        QTest::addColumn<StandardServer>("server");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("refusals");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<QString>("stateOnceConnected");
        QTest::addColumn<std::optional<ConnectIssue>>("issue");
        // -1: as many as the refusal window allows.
        QTest::addColumn<int>("connectRequests");
        const std::optional<ConnectIssue> connected;
        const auto running = StandardServer::running;
        QTest::newRow("connected") << running << phone << 0 << false << "device" << connected << 1;
        // Three refused requests and the accepted one make four.
        QTest::newRow("refused while adbd restarts, then accepted")
            << running << phone << 3 << false << "device" << connected << 4;
        // How many retries fit into the window depends on timing, so this row asks only for at
        // least one request.
        QTest::newRow("refused for longer than adbd takes to restart")
            << running << phone << -1 << false << "device"
            << std::optional(ConnectIssue::unreachable) << -1;
        QTest::newRow("nothing answers: tried once more")
            << running << phone << 0 << true << "device" << std::optional(ConnectIssue::unreachable)
            << 2;
        // The fake has no endpoint of this name. In contrast to a device that does not answer, a
        // failed lookup is not tried again, hence one request. The .invalid domain is reserved and
        // never resolves.
        QTest::newRow("name that does not resolve")
            << running << "phone.invalid:5555" << 0 << false << "device"
            << std::optional(ConnectIssue::unreachable) << 1;
        // The connect itself is accepted here; the outcome comes from the state the device has in
        // the listing afterwards.
        QTest::newRow("connected, then the device asks to allow this computer")
            << running << phone << 0 << false << "unauthorized"
            << std::optional(ConnectIssue::unauthorized) << 1;
        QTest::newRow("connected, but the device stays offline")
            << running << phone << 0 << false << "offline"
            << std::optional(ConnectIssue::unreachable) << 1;
        QTest::newRow("a server of another version is used as it is")
            << StandardServer::olderVersion << phone << 0 << false << "device" << connected << 1;
        QTest::newRow("a server that lists no transport ids is verified all the same")
            << StandardServer::withoutIds << phone << 0 << false << "device" << connected << 1;
        // The started server refuses once before it accepts, so the retries have to work after a
        // start as well.
        QTest::newRow("no server: one is started")
            << StandardServer::none << phone << 1 << false << "device" << connected << 2;
        QTest::newRow("no server and no adb to start one")
            << StandardServer::noneAndNoAdb << phone << 0 << false << "device"
            << std::optional(ConnectIssue::missingAdb) << 0;
    }

    void connectOutcomes() {
        QFETCH(StandardServer, server);
        QFETCH(QString, address);
        QFETCH(int, refusals);
        QFETCH(bool, unreachable);
        QFETCH(QString, stateOnceConnected);
        QFETCH(std::optional<ConnectIssue>, issue);
        QFETCH(int, connectRequests);

        FakeAdbRun run;
        // Declared after run and therefore destroyed before it, while the object it was built from
        // still exists.
        const DaemonReaper reaper{run};
        run.setEndpoints({endpointJson(refusals, unreachable, stateOnceConnected)});
        FakeAdbServer standard;
        // Both fakes get the same script, because the row decides whether this server or a started
        // process answers.
        standard.endpoints = {{phone, refusals, unreachable, stateOnceConnected}};
        standard.version = server == StandardServer::olderVersion ? "0027" : "0029";
        standard.listsTransportIds = server != StandardServer::withoutIds;
        const bool runs = server == StandardServer::running ||
                          server == StandardServer::olderVersion ||
                          server == StandardServer::withoutIds;
        // With no server in the row, listen is not even called and the bridge gets a port where
        // nothing answers.
        const quint16 port = runs && standard.listen() ? standard.port() : unusedPort();
        BundledAdbOptions options = fakeAdbOptions(port);
        if (server == StandardServer::noneAndNoAdb) {
            options.executable = QStringLiteral("/nonexistent/adb");
        }
        BundledAdb adb(fixedHome(std::nullopt), options);

        QCOMPARE(runTask(adb.connectWireless(address)), issue);
        // The bridge is closed before the records are read. A server it started has to outlive
        // this, which the check for a live process below relies on.
        runTask(adb.close());

        if (runs) {
            // Only the host protocol reaches the user's server: never a kill, never an adb run.
            QCOMPARE(run.starts().size(), 0);
            QVERIFY(!standard.requests.contains(QStringLiteral("host:kill")));
            // Counted for the row's own address, since the row with the unresolvable name does not
            // use phone.
            const qsizetype made =
                standard.requests.count(QStringLiteral("host:connect:") + address);
            QCOMPARE_GE(made, 1);
            if (connectRequests >= 0) {
                QCOMPARE(made, connectRequests);
            }
            // The listing is asked for only after an accepted connect. A row that ends unreachable
            // with state "device" never got that far, so no listing is expected; the "offline" row
            // is unreachable too, but was found so through the listing.
            QCOMPARE(standard.requests.contains(QStringLiteral("host:devices-l")),
                     issue != ConnectIssue::unreachable || stateOnceConnected != u"device");
        }
        if (server == StandardServer::none) {
            // Started as adb start-server does, in the user's own environment, and left running.
            const QList<QJsonObject> starts = run.starts();
            // Two launches: entry 0 is the client called with start-server, entry 1 the server
            // process that came of it.
            QCOMPARE(starts.size(), 2);
            QCOMPARE(starts[0]["arguments"].toVariant().toStringList(),
                     QStringList({"-P", QString::number(port), "start-server"}));
            QCOMPARE(starts[0]["environment"]["HOME"].toString(), qEnvironmentVariable("HOME"));
            const qint64 daemon = run.pid(1);
            QVERIFY(processAlive(daemon));
            QVERIFY(run.sawRequest(daemon, connectRequest));
            ::kill(pid_t(daemon), SIGTERM);
            // The signal only asks the process to end, so its exit is polled for and not checked
            // at once.
            QTRY_VERIFY(!processAlive(daemon));
        }
    }

    // adb names a device at "[::1]:5555" "::1:5555": the connect is verified all the same.
    void ipv6ConnectIsVerifiedWithoutBrackets() {
        FakeAdbRun run;
        FakeAdbServer standard;
        standard.endpoints = {{"[::1]:5555"}};
        QVERIFY(standard.listen());
        BundledAdb adb(fixedHome(std::nullopt), fakeAdbOptions(standard.port()));
        QCOMPARE(runTask(adb.connectWireless("[::1]:5555")), std::optional<ConnectIssue>());
        // The listing hands out the name as adb writes it, without brackets.
        QCOMPARE(runTask(adb.wirelessDevices()),
                 QList<WirelessDevice>({{"::1:5555", UsbState::ready}}));
        runTask(adb.close());
        // The brackets are dropped only for finding the device in the listing; the request still
        // carries them.
        QVERIFY(standard.requests.contains("host:connect:[::1]:5555"));
    }

    // adbd listens again some time after its restart: the window of refusals is a minimum,
    // with one last attempt at its end. A shorter window than the app's keeps the test quick;
    // the margins are the app's 100 ms either side of 10 s, in proportion.
    void refusalWindowEndsWithALastAttempt_data() {
        // A fraction of the window: 0.99 of 4000 ms is 3960 ms, 1.01 of it is 4040 ms.
        QTest::addColumn<double>("listensAt");
        QTest::addColumn<std::optional<ConnectIssue>>("issue");
        QTest::newRow("listening just before the window ends")
            << 0.99 << std::optional<ConnectIssue>();
        // The last attempt comes at about 4000 ms, some 40 ms too early for this device, and none
        // follows it.
        QTest::newRow("listening just after the window ends")
            << 1.01 << std::optional(ConnectIssue::unreachable);
    }

    void refusalWindowEndsWithALastAttempt() {
        QFETCH(double, listensAt);
        QFETCH(std::optional<ConnectIssue>, issue);
        constexpr auto window = 4000ms;
        FakeAdbRun run;
        FakeAdbServer standard;
        FakeEndpoint endpoint{phone};
        endpoint.listensAfter = std::chrono::milliseconds(qint64(window.count() * listensAt));
        standard.endpoints = {endpoint};
        QVERIFY(standard.listen());
        BundledAdbOptions options = fakeAdbOptions(standard.port());
        // With steps of 500 ms the attempt before the last falls near 3500 ms, so a device that
        // listens from 3960 ms is reached only by the one at the window's end.
        options.wireless.refusalRetry = 500ms;
        options.wireless.refusalWindow = window;
        BundledAdb adb(fixedHome(std::nullopt), options);

        QCOMPARE(runTask(adb.connectWireless(phone)), issue);
        runTask(adb.close());
    }

    // The single try at a remembered device: one connect request whatever comes back, and no
    // server is started for it.
    void singleTry_data() {
        QTest::addColumn<bool>("serverRuns");
        QTest::addColumn<int>("refusals");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<std::optional<ConnectIssue>>("issue");
        QTest::newRow("accepted") << true << 0 << false << std::optional<ConnectIssue>();
        // One refusal is enough to tell the two calls apart: connectWireless would try again and
        // succeed.
        QTest::newRow("refused: the phone restarted, no retry")
            << true << 1 << false << std::optional(ConnectIssue::unreachable);
        QTest::newRow("nothing answers: no second try")
            << true << 0 << true << std::optional(ConnectIssue::unreachable);
        // The call reports the missing server, where connectWireless would start one and go on.
        QTest::newRow("no server: none is started")
            << false << 0 << false << std::optional(ConnectIssue::serverUnavailable);
    }

    void singleTry() {
        QFETCH(bool, serverRuns);
        QFETCH(int, refusals);
        QFETCH(bool, unreachable);
        QFETCH(std::optional<ConnectIssue>, issue);
        FakeAdbRun run;
        const DaemonReaper reaper{run};
        // The fake adb could serve this device too. Were a server started by mistake, the connect
        // could succeed and the row without a server would fail.
        run.setEndpoints({endpointJson(refusals, unreachable, "device")});
        FakeAdbServer standard;
        standard.endpoints = {{phone, refusals, unreachable, "device"}};
        const quint16 port = serverRuns && standard.listen() ? standard.port() : unusedPort();
        BundledAdb adb(fixedHome(std::nullopt), fakeAdbOptions(port));

        QCOMPARE(runTask(adb.connectWirelessOnce(phone)), issue);
        runTask(adb.close());
        QCOMPARE(run.starts().size(), 0);
        QCOMPARE(standard.requests.count(connectRequest), serverRuns ? 1 : 0);
    }

    void disconnectDropsOnlyThatAddress() {
        FakeAdbRun run;
        FakeAdbServer standard;
        standard.endpoints = {{phone, 0, false, "device"},
                              {"192.168.7.22:5555", 0, false, "device"}};
        QVERIFY(standard.listen());
        BundledAdb adb(fixedHome(std::nullopt), fakeAdbOptions(standard.port()));
        QCOMPARE(runTask(adb.connectWireless(phone)), std::optional<ConnectIssue>());
        QCOMPARE(runTask(adb.connectWireless("192.168.7.22:5555")), std::optional<ConnectIssue>());
        // Added after both connects, so the listing below also has a USB device to leave out.
        standard.devices.append(usbDevice("R58M1", "1-1", 40));

        QCOMPARE(runTask(adb.disconnectWireless(phone)), DisconnectOutcome::disconnected);
        // The second address is still there and ready, so the disconnect named one device and did
        // not drop them all.
        QCOMPARE(runTask(adb.wirelessDevices()),
                 QList<WirelessDevice>({{"192.168.7.22:5555", UsbState::ready}}));
        runTask(adb.close());
        QVERIFY(standard.requests.contains("host:disconnect:" + phone));
    }

    // Only adb's own answers tell how a disconnect went; anything else is a failure.
    void disconnectAnswers_data() {
        // The server column picks how the fake behaves. The outcome is text because a result may
        // be a DisconnectOutcome or the issue of a thrown AdbFailure, and one column has to hold
        // both.
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("disconnected") << "connected"
                                      << "disconnected";
        // The fake's device list stays empty. Its answer that there is no such device counts as a
        // normal result and not as a failure.
        QTest::newRow("no such device: was not connected") << "knows nothing"
                                                           << "notConnected";
        QTest::newRow("FAIL of another kind") << "fails"
                                              << "rejected";
        QTest::newRow("reset instead of an answer") << "resets"
                                                    << "serverUnavailable";
        QTest::newRow("silent") << "silent"
                                << "timedOut";
        QTest::newRow("nothing listening") << "none"
                                           << "serverUnavailable";
    }

    void disconnectAnswers() {
        QFETCH(QString, server);
        QFETCH(QString, outcome);
        FakeAdbRun run;
        FakeAdbServer standard;
        // The device is put straight into the listing, so no connect request is needed first.
        if (server == u"connected") {
            FakeDevice connected;
            connected.serial = phone;
            standard.devices = {connected};
        }
        standard.failEvery = server == u"fails" ? "permission denied" : "";
        standard.disconnectReset = server == u"resets";
        standard.silent = server == u"silent";
        const quint16 port =
            server != u"none" && standard.listen() ? standard.port() : unusedPort();
        BundledAdb adb(fixedHome(std::nullopt), fakeAdbOptions(port));
        // The coroutine reaches adb through the lambda's capture, which lives in the lambda object
        // and not in the coroutine's frame. The lambda therefore has a name and outlives the run;
        // a temporary one could be gone when the coroutine resumes.
        const auto disconnected = [&adb]() -> QCoro::Task<QString> {
            try {
                const DisconnectOutcome result = co_await adb.disconnectWireless(phone);
                co_return result == DisconnectOutcome::disconnected ? "disconnected"
                                                                    : "notConnected";
            } catch (const AdbFailure& failure) {
                co_return QString::fromLatin1(issueName(failure.issue));
            }
        };
        QCOMPARE(runTask(disconnected()), outcome);
        runTask(adb.close());
        // Nothing is started for a disconnect.
        QCOMPARE(run.starts().size(), 0);
    }

    // What the Wi-Fi section shows of each: connected, not yet allowed, dropped, with the model
    // the listing gives (written with underscores there) and without one; USB devices are not
    // among them.
    void listingGivesStateAndModel() {
        FakeAdbRun run;
        FakeAdbServer standard;
        const auto network = [](QString address, QString state, QString model) {
            FakeDevice device;
            device.serial = address;
            device.state = state;
            device.model = model;
            device.transportId = 50 + address.section(u'.', 3, 3).section(u':', 0, 0).toInt();
            return device;
        };
        // Deliberately out of order, to show that the result is sorted by address.
        standard.devices = {network("10.0.0.3:5555", "device", "Pixel 7"),
                            usbDevice("R58M1", "1-1", 40),
                            network("10.0.0.1:5555", "unauthorized", ""),
                            network("10.0.0.2:40123", "offline", "SM-G991B")};
        QVERIFY(standard.listen());
        BundledAdb adb(fixedHome(std::nullopt), fakeAdbOptions(standard.port()));
        // An empty model becomes an empty optional. The listing writes "SM-G991B" as "SM_G991B"
        // and the underscore is read back as a space, so the hyphen is lost; "Pixel 7" survives
        // the same path unchanged.
        QCOMPARE(runTask(adb.wirelessDevices()),
                 QList<WirelessDevice>({{"10.0.0.1:5555", UsbState::unauthorized, std::nullopt},
                                        {"10.0.0.2:40123", UsbState::offline, "SM G991B"},
                                        {"10.0.0.3:5555", UsbState::ready, "Pixel 7"}}));
        runTask(adb.close());
    }

    // With nothing listening the listing is empty and no failure, whereas a disconnect in the same
    // situation reports serverUnavailable.
    void withoutAServerNothingIsConnected() {
        FakeAdbRun run;
        BundledAdb adb(fixedHome(std::nullopt), fakeAdbOptions(unusedPort()));
        QCOMPARE(runTask(adb.wirelessDevices()), QList<WirelessDevice>());
        runTask(adb.close());
        // Looking is not a reason to start the user's server.
        QCOMPARE(run.starts().size(), 0);
    }

    // adb refuses to run with a port it cannot read: no standard server is asked, none is
    // started, and the USB devices come from the private server.
    void invalidServerPortMeansNoStandardServer() {
        FakeAdbRun run;
        const DaemonReaper reaper{run};
        // This device belongs to the private server that the fake adb runs; the standard server
        // below has a different one, so the serial shows who was asked.
        run.setDevices({QJsonObject{{"serial", "R58M1"}, {"usb", "1-1"}, {"transportId", 3}}});
        FakeAdbServer standard;
        standard.devices = {usbDevice("OTHER", "1-2", 4)};
        QVERIFY(standard.listen());
        BundledAdbOptions options = fakeAdbOptions(standard.port());
        // The port in the options still leads to a listening server. Only this text marks it as
        // unusable, so any request sent there would be recorded.
        options.invalidServerPort = "abc";
        BundledAdb adb(fixedHome(std::nullopt), options);

        const Inventory listed = runTask(adb.inventory());
        QCOMPARE(listed.devices.size(), 1);
        QCOMPARE(listed.devices.first().serial, QStringLiteral("R58M1"));
        QCOMPARE(runTask(adb.connectWireless(phone)),
                 std::optional(ConnectIssue::invalidServerPort));
        QCOMPARE(runTask(adb.connectWirelessOnce(phone)),
                 std::optional(ConnectIssue::invalidServerPort));
        runTask(adb.close());
        // Not a single request arrived, not even one for the version.
        QCOMPARE(standard.requests, QStringList());
        // Launches are expected here, because the private server has to run for the inventory;
        // only start-server must not be among their arguments.
        for (const QJsonObject& start : run.starts()) {
            QVERIFY(!start["arguments"].toVariant().toStringList().contains("start-server"));
        }
    }

    // A listing cut off without its frame is the server's failure, not a device's.
    void listingCutShortIsTheServers() {
        FakeAdbRun run;
        FakeAdbServer standard;
        standard.listingCut = true;
        QVERIFY(standard.listen());
        BundledAdb adb(fixedHome(std::nullopt), fakeAdbOptions(standard.port()));
        // A broken listing has to surface as a failure. Returned as an empty list, it would look
        // the same as having no Wi-Fi devices.
        QCOMPARE(failureOf(adb.wirelessDevices()), std::optional(AdbIssue::serverUnavailable));
        runTask(adb.close());
    }
};

QTEST_GUILESS_MAIN(WirelessConnectTest)
#include "tst_wireless_connect.moc"
