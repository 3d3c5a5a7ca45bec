// Whatever holds the standard adb port, the Wi-Fi commands end within their limits, start a
// server only when nothing listens there (and then once), leave no adb client running and never
// ask anything there to stop.
#include "BridgeFixture.h"
#include "PortOccupant.h"
#include "ProcessProbe.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

namespace {

enum class Occupant { nothing, silentAcceptor, httpServer, lateOtherVersion, fullQueue, failing };
enum class Command { connect, connectOnce, list };

// The connects of a command line with several addresses, all under way at once.
const QStringList addresses = {"192.168.7.21:5555", "192.168.7.22:5555", "192.168.7.23:5555",
                               "192.168.7.24:5555", "192.168.7.25:5555", "192.168.7.26:5555"};

QString outcomeText(const std::optional<ConnectIssue>& issue) {
    return issue ? QString::fromLatin1(connectIssueName(*issue)) : QStringLiteral("connected");
}

// Every address's outcome, the same for all of them or a list of the differing ones.
QCoro::Task<QString> connectAll(BundledAdb& adb, bool once) {
    std::vector<QCoro::Task<std::optional<ConnectIssue>>> connects;
    for (const QString& address : addresses) {
        connects.push_back(once ? adb.connectWirelessOnce(address) : adb.connectWireless(address));
    }
    QStringList outcomes;
    for (auto& connect : connects) {
        const std::optional<ConnectIssue> issue = co_await std::move(connect);
        outcomes.append(outcomeText(issue));
    }
    outcomes.removeDuplicates();
    co_return outcomes.join(u',');
}

QCoro::Task<QString> listOutcome(BundledAdb& adb) {
    try {
        const QList<WirelessDevice> devices = co_await adb.wirelessDevices();
        co_return QStringLiteral("listed %1").arg(devices.size());
    } catch (const AdbFailure& failure) {
        co_return QString::fromLatin1(issueName(failure.issue));
    }
}

QJsonArray endpointsJson() {
    QJsonArray endpoints;
    for (const QString& address : addresses) {
        endpoints.append(QJsonObject{{"address", address}});
    }
    return endpoints;
}

} // namespace

Q_DECLARE_METATYPE(Occupant)
Q_DECLARE_METATYPE(Command)

class StandardPortOccupantsTest : public QObject {
    Q_OBJECT
private slots:
    void occupants_data() {
        QTest::addColumn<Occupant>("occupant");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("launches");
        const struct {
            const char* name;
            Occupant occupant;
            const char* connect;
            const char* connectOnce;
            const char* list;
        } rows[] = {
            // One server is started for all the connects; a single try starts none.
            {"nothing listening", Occupant::nothing, "connected", "serverUnavailable", "listed 0"},
            {"silent acceptor", Occupant::silentAcceptor, "timedOut", "timedOut", "timedOut"},
            {"HTTP server", Occupant::httpServer, "serverUnavailable", "serverUnavailable",
             "serverUnavailable"},
            // Reported, not replaced: adb's client would send it host:kill.
            {"another version answering late", Occupant::lateOtherVersion, "timedOut", "timedOut",
             "listed 0"},
            {"full accept queue", Occupant::fullQueue, "timedOut", "timedOut", "timedOut"},
            {"server answering FAIL", Occupant::failing, "serverUnavailable", "serverUnavailable",
             "rejected"},
        };
        for (const auto& row : rows) {
            const bool startsServer = row.occupant == Occupant::nothing;
            QTest::addRow("%s, connect", row.name)
                << row.occupant << Command::connect << row.connect << (startsServer ? 1 : 0);
            QTest::addRow("%s, single try", row.name)
                << row.occupant << Command::connectOnce << row.connectOnce << 0;
            QTest::addRow("%s, list", row.name) << row.occupant << Command::list << row.list << 0;
        }
    }

    void occupants() {
        QFETCH(Occupant, occupant);
        QFETCH(Command, command);
        QFETCH(QString, outcome);
        QFETCH(int, launches);

        FakeAdbRun run;
        const DaemonReaper reaper{run};
        run.setEndpoints(endpointsJson());
        FakeAdbServer server;
        server.silent = occupant == Occupant::silentAcceptor;
        server.version = occupant == Occupant::lateOtherVersion ? "0028" : "0029";
        server.versionDelay = occupant == Occupant::lateOtherVersion ? 600ms : 0ms;
        server.failEvery = occupant == Occupant::failing ? "unknown host service" : "";
        std::unique_ptr<PortOccupant> other;
        quint16 port = 0;
        if (occupant == Occupant::httpServer || occupant == Occupant::fullQueue) {
            other = std::make_unique<PortOccupant>(occupant == Occupant::httpServer
                                                       ? PortOccupant::Kind::httpServer
                                                       : PortOccupant::Kind::fullAcceptQueue);
            port = other->port();
        } else if (occupant == Occupant::nothing) {
            port = unusedPort();
        } else {
            QVERIFY(server.listen());
            port = server.port();
        }
        QVERIFY(port != 0);
        BundledAdb adb(fixedHome(std::nullopt), fakeAdbOptions(port));

        QElapsedTimer clock;
        clock.start();
        const QString got = command == Command::list
                                ? runTask(listOutcome(adb))
                                : runTask(connectAll(adb, command == Command::connectOnce));
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(got, outcome);
        // Behavioural bounds, loose enough for a loaded machine: the start window (5 s here) and
        // one connect when a server is started, one probe or listing limit otherwise.
        QCOMPARE_LT(elapsed, launches > 0 ? 15000 : 5000);

        const QList<QJsonObject> starts = run.starts();
        qsizetype launched = 0;
        for (const QJsonObject& start : starts) {
            const QStringList arguments = start["arguments"].toVariant().toStringList();
            if (arguments.contains("start-server")) {
                ++launched;
                QVERIFY2(!processAlive(start["pid"].toInteger()), "an adb client is left running");
            }
        }
        QCOMPARE(launched, launches);
        QVERIFY(!server.requests.contains("host:kill"));
        for (const QJsonObject& event : run.events()) {
            QVERIFY(event["request"] != "host:kill");
        }
        runTask(adb.close());
    }

    // adb's client hangs for good on a port that accepts and never answers; should one hang
    // anyway, it is stopped when the start's limit passes, and no second one is launched.
    void hungStartIsStoppedAndNotRepeated() {
        FakeAdbRun run;
        const DaemonReaper reaper{run};
        run.setMode("hang");
        BundledAdbOptions options = fakeAdbOptions(unusedPort());
        options.wireless.serverStartWindow = 1s;
        BundledAdb adb(fixedHome(std::nullopt), options);

        QCOMPARE(runTask(connectAll(adb, false)), QStringLiteral("serverUnavailable"));
        QCOMPARE(runTask(adb.connectWireless(addresses.first())),
                 std::optional(ConnectIssue::serverUnavailable));
        const QList<QJsonObject> starts = run.starts();
        QCOMPARE(starts.size(), 1);
        QVERIFY(!processAlive(starts.first()["pid"].toInteger()));
        runTask(adb.close());
    }

    // Closing the bridge while the client runs stops it too.
    void closeStopsTheClient() {
        FakeAdbRun run;
        const DaemonReaper reaper{run};
        run.setMode("hang");
        BundledAdb adb(fixedHome(std::nullopt), fakeAdbOptions(unusedPort()));
        auto connecting = adb.connectWireless(addresses.first());
        QTRY_COMPARE(run.starts().size(), 1);
        runTask(adb.close());
        QVERIFY(!processAlive(run.pid(0)));
        QCOMPARE(runTask(std::move(connecting)), std::optional(ConnectIssue::serverUnavailable));
    }
};

QTEST_GUILESS_MAIN(StandardPortOccupantsTest)
#include "tst_standard_port_occupants.moc"
