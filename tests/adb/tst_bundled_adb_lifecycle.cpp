// Start and stop of the private adb server, with the fake adb executable in its place.
#include "FakeAdbRun.h"
#include "ProcessProbe.h"
#include "TaskRunner.h"

#include "adb/BundledAdb.h"

#include <QDir>
#include <QTest>

#include <memory>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

BundledAdbOptions quickOptions(const QString& executable = FakeAdbRun::executable()) {
    BundledAdbOptions options = fakeAdbOptions(unusedPort());
    options.executable = executable;
    // Few probes, so a server that never answers is given up quickly.
    options.timings.probes = 4;
    options.timings.probeTimeout = 100ms;
    options.timings.stopWait = 300ms;
    return options;
}

QString recordedPort(const QJsonObject& start) {
    return start.value("arguments").toArray().at(1).toString();
}

} // namespace

class BundledAdbLifecycleTest : public QObject {
    Q_OBJECT
private slots:
    void concurrentCallersShareOneStart() {
        FakeAdbRun run;
        BundledAdb adb(fixedHome(std::nullopt), quickOptions());
        auto first = adb.inventory();
        auto second = adb.inventory();
        QVERIFY(runTask(std::move(first)).devices.isEmpty());
        QVERIFY(runTask(std::move(second)).devices.isEmpty());
        QCOMPARE(run.starts().size(), 1);
        runTask(adb.close());
        QVERIFY(!processAlive(run.pid(0)));
    }

    void serverEnvironmentAndArguments_data() {
        QTest::addColumn<std::optional<QString>>("homeDirectory");
        QTest::newRow("no home directory") << std::optional<QString>();
        QTest::newRow("home directory") << std::optional<QString>(QStringLiteral("/sandbox/home"));
    }

    void serverEnvironmentAndArguments() {
        QFETCH(std::optional<QString>, homeDirectory);
        FakeAdbRun run;
        const QByteArray originalHome = qgetenv("HOME");
        const QList<QPair<QByteArray, QByteArray>> planted = {
            {"ADB_SERVER_SOCKET", "tcp:1"},
            {"android_adb_server_port", "1"},
            {"Adb_Usb", "0"},
            {"ADB_EMU", "1"},
            {"ANDROID_SDK_HOME", "/sdk"},
            {"ANDROID_USER_HOME", "/user"},
            {"ADB_VENDOR_KEYS", "/keys"},
            {"android_sdk_home", "/lower"},
        };
        for (const auto& [name, value] : planted) {
            qputenv(name, value);
        }
        BundledAdb adb(fixedHome(homeDirectory), quickOptions());
        runTask(adb.inventory());
        runTask(adb.close());
        for (const auto& [name, value] : planted) {
            qunsetenv(name);
        }

        QCOMPARE(run.starts().size(), 1);
        const QJsonObject start = run.starts().first();
        const QStringList arguments = start.value("arguments").toVariant().toStringList();
        QCOMPARE(arguments.size(), 4);
        QCOMPARE(arguments[0], QStringLiteral("-L"));
        QVERIFY(arguments[1].startsWith(QStringLiteral("tcp:")));
        QCOMPARE(arguments.mid(2), (QStringList{"server", "nodaemon"}));

        const QJsonObject environment = start.value("environment").toObject();
        for (const char* removed : {"ADB_SERVER_SOCKET", "android_adb_server_port", "Adb_Usb"}) {
            QVERIFY2(!environment.contains(removed), removed);
        }
        QCOMPARE(environment.value("ADB_MDNS_AUTO_CONNECT").toString(), QStringLiteral("0"));
        QCOMPARE(environment.value("ADB_EMU").toString(), QStringLiteral("0"));
        QCOMPARE(environment.value("ADB_USB").toString(), QStringLiteral("1"));
        QCOMPARE(environment.value("android_sdk_home").toString(), QStringLiteral("/lower"));
        QCOMPARE(environment.value("FAKE_ADB_RECORD").isString(), true);
        if (homeDirectory) {
            QCOMPARE(environment.value("HOME").toString(), *homeDirectory);
            for (const char* removed :
                 {"ANDROID_SDK_HOME", "ANDROID_USER_HOME", "ADB_VENDOR_KEYS"}) {
                QVERIFY2(!environment.contains(removed), removed);
            }
        } else {
            QCOMPARE(environment.value("HOME").toString(), QString::fromLocal8Bit(originalHome));
            QCOMPARE(environment.value("ANDROID_SDK_HOME").toString(), QStringLiteral("/sdk"));
            QCOMPARE(environment.value("ADB_VENDOR_KEYS").toString(), QStringLiteral("/keys"));
        }
    }

    void serverThatExitsIsReplacedOnANewPort() {
        FakeAdbRun run;
        BundledAdb adb(fixedHome(std::nullopt), quickOptions());
        runTask(adb.inventory());
        const qint64 first = run.pid(0);
        ::kill(pid_t(first), SIGKILL);
        QTRY_VERIFY(!processAlive(first));
        // Until the exit is noticed on the event loop, a listing fails against the dead server.
        QTRY_VERIFY(!failureOf(adb.inventory()) && run.starts().size() == 2);
        QVERIFY(recordedPort(run.starts()[0]) != recordedPort(run.starts()[1]));
        runTask(adb.close());
    }

    void serverThatNeverAnswersIsGivenUpAfterThreeAttempts() {
        FakeAdbRun run;
        run.setMode("mute");
        BundledAdb adb(fixedHome(std::nullopt), quickOptions());
        QCOMPARE(failureOf(adb.inventory()), AdbIssue::serverUnavailable);
        QCOMPARE(run.starts().size(), 3);
        for (int i = 0; i < 3; ++i) {
            QTRY_VERIFY(!processAlive(run.pid(i)));
        }
        runTask(adb.close());
    }

    // An attempt ends when its process does: with probing kept up for all its probes, three
    // attempts would take two minutes here and the task would not finish in time.
    void serverThatExitsAtOnceIsRetried() {
        FakeAdbRun run;
        run.setMode("exit");
        BundledAdbOptions options = quickOptions();
        options.timings.probes = 2000;
        BundledAdb adb(fixedHome(std::nullopt), options);
        QCOMPARE(failureOf(adb.inventory()), AdbIssue::serverUnavailable);
        QCOMPARE(run.starts().size(), 3);
    }

    void missingExecutable_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("no file") << false;
        QTest::newRow("a folder named adb") << true;
    }

    void missingExecutable() {
        QFETCH(bool, folder);
        FakeAdbRun run;
        const QString path = run.homePath() + QStringLiteral("/adb");
        if (folder) {
            QVERIFY(QDir().mkpath(path));
        }
        BundledAdb adb(fixedHome(std::nullopt), quickOptions(path));
        QCOMPARE(failureOf(adb.inventory()), AdbIssue::missingAdb);
        QCOMPARE(failureOf(adb.inventory()), AdbIssue::missingAdb);
    }

    void homeProviderFailurePassesThrough() {
        FakeAdbRun run;
        BundledAdb adb(
            []() -> QCoro::Task<std::optional<QString>> {
                return []() -> QCoro::Task<std::optional<QString>> {
                    throw std::logic_error("no channel");
                    co_return std::nullopt;
                }();
            },
            quickOptions());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, runTask(adb.inventory()));
        QCOMPARE(run.starts().size(), 0);
    }

    void closeDuringStartStopsTheServerOnce() {
        FakeAdbRun run;
        run.setMode("mute");
        BundledAdb adb(fixedHome(std::nullopt), quickOptions());
        auto pending = adb.inventory();
        QTRY_COMPARE(run.starts().size(), 1);
        runTask(adb.close());
        QCOMPARE(failureOf(std::move(pending)), AdbIssue::serverUnavailable);
        QCOMPARE(run.starts().size(), 1);
        QVERIFY(!processAlive(run.pid(0)));
    }

    // Every caller of close waits for the same close, so none goes on while the server that
    // ignores SIGTERM still runs.
    void serverIgnoringTerminateIsKilledBeforeAnyCloseEnds() {
        FakeAdbRun run;
        run.setMode("stubborn");
        BundledAdb adb(fixedHome(std::nullopt), quickOptions());
        runTask(adb.inventory());
        QVERIFY(processAlive(run.pid(0)));
        auto first = adb.close();
        runTask(adb.close());
        QVERIFY(!processAlive(run.pid(0)));
        runTask(std::move(first));
    }

    void everythingFailsAfterClose() {
        FakeAdbRun run;
        BundledAdb adb(fixedHome(std::nullopt), quickOptions());
        const Inventory listed = runTask(adb.inventory());
        Q_UNUSED(listed);
        runTask(adb.close());
        runTask(adb.close());
        QCOMPARE(failureOf(adb.inventory()), AdbIssue::serverUnavailable);
        UsbDevice device{QStringLiteral("S"),
                         {},
                         QStringLiteral("usb:1-1"),
                         1,
                         UsbState::ready,
                         std::make_shared<const AdbSession>(AdbSession{unusedPort(), false})};
        QCOMPARE(failureOf(adb.enable(device)), AdbIssue::serverUnavailable);
        QCOMPARE(run.starts().size(), 1);
    }
};

QTEST_GUILESS_MAIN(BundledAdbLifecycleTest)
#include "tst_bundled_adb_lifecycle.moc"
