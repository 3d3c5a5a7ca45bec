// The automatic mode against a real bridge whose shared server is a fake whose devices the test
// rewrites while the mode polls it: devices appear, change state, vanish and come back. The mode's
// clock is the test's, so "30 s later" takes no time.
#include "BridgeFixture.h"

#include "adb/AutomaticMode.h"
#include "async/BatchRunner.h"
#include "async/FireAndForget.h"
#include "async/WorkQueue.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

namespace {

QString wifiLine(int host) {
    return QStringLiteral("9: wlan0 inet 10.0.0.%1/24 scope global wlan0\n").arg(host);
}

FakeDevice phone(int number, const QString& state = QStringLiteral("device")) {
    FakeDevice device = usbDevice(QStringLiteral("P%1").arg(number),
                                  QStringLiteral("1-%1").arg(number), number, state);
    device.addressOutput = wifiLine(10 + number);
    return device;
}

// The mode as a runner uses it: fed by a poll of the bridge every 50 ms, its switches through a
// queue of four, its enable the bridge's.
struct AutomaticRun {
    BridgeFixture f;
    QTemporaryDir lockFolder;
    WorkQueue switches{"Switching"};
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    QStringList switched;
    QSet<QString> withResult;
    std::unique_ptr<AutomaticMode> mode;
    QTimer poll;
    int polls = 0;
    bool polling = false;

    AutomaticRun() {
        // Kept listed, so the bridge keeps to the shared server whatever the test does.
        f.shared.devices.append(usbDevice(QStringLiteral("KEEP"), QStringLiteral("2-1"), 99,
                                          QStringLiteral("offline")));
        mode = std::make_unique<AutomaticMode>(switches, hooks(), lockFolder.path(),
                                               [this] { return now; });
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (!polling) {
                fireAndForget(pollOnce(), "Polling");
            }
        });
        poll.start(50);
    }

    ~AutomaticRun() {
        poll.stop();
        mode->setWanted(false);
        runTask(switches.idle());
        QTRY_VERIFY(!polling);
    }

    AutomaticMode::Hooks hooks() {
        AutomaticMode::Hooks hooks;
        hooks.hasResult = [this](const QString& key) { return withResult.contains(key); };
        hooks.enable = [this](UsbDevice device) { return enableRecording(std::move(device)); };
        return hooks;
    }

    QCoro::Task<EnableOutcome> enableRecording(UsbDevice device) {
        const EnableOutcome outcome = co_await enableOutcome(*f.adb, device);
        switched.append(device.serial);
        co_return outcome;
    }

    QCoro::Task<void> pollOnce() {
        polling = true;
        try {
            const Inventory inventory = co_await f.adb->inventory();
            const QList<WirelessDevice> wireless = co_await f.adb->wirelessDevices();
            mode->applyWireless(wireless);
            mode->applyUsb(inventory.devices);
            ++polls;
        } catch (const AdbFailure&) {
        }
        polling = false;
    }

    // Lets the mode see the current scenario a few times over.
    void waitPolls(int count = 3) {
        const int target = polls + count;
        QTRY_VERIFY(polls >= target);
    }

    // The listed devices with these serials, in listing order.
    QList<UsbDevice> listed(const QStringList& serials) {
        QList<UsbDevice> devices = runTask(f.adb->inventory()).devices;
        devices.removeIf([&](const UsbDevice& d) { return !serials.contains(d.serial); });
        return devices;
    }

    void unplug(const QString& serial) {
        f.shared.devices.removeIf([&](const FakeDevice& d) { return d.serial == serial; });
        waitPolls();
    }
};

} // namespace

class AutomaticModeTest : public QObject {
    Q_OBJECT
private slots:
    // Newly attached, or unauthorized until the user allows it: switched as it becomes ready,
    // and not before.
    void becomingReadyIsSwitched_data() {
        QTest::addColumn<QString>("firstState");
        QTest::newRow("attached ready") << QString();
        QTest::newRow("unauthorized, then ready") << QStringLiteral("unauthorized");
        QTest::newRow("offline, then ready") << QStringLiteral("offline");
    }

    void becomingReadyIsSwitched() {
        QFETCH(QString, firstState);
        AutomaticRun run;
        run.mode->setWanted(true);
        QCOMPARE(run.mode->state(), AutomaticMode::State::on);
        run.waitPolls();
        run.f.shared.devices.append(phone(1, firstState.isEmpty() ? "device" : firstState));
        if (!firstState.isEmpty()) {
            run.waitPolls();
            QCOMPARE(run.switched, QStringList());
            run.f.shared.devices.last().state = QStringLiteral("device");
        }
        QTRY_COMPARE(run.switched, QStringList{"P1"});
        QCOMPARE(run.f.sharedRequests(QStringLiteral("tcpip:5555")), 1);
        QCOMPARE(run.mode->switchedCount(), 1);
        run.waitPolls();
        QCOMPARE(run.switched, QStringList{"P1"});
    }

    void sixAppearingRunFourAtATime() {
        AutomaticRun run;
        run.f.shared.tcpipDelay = 300ms;
        run.mode->setWanted(true);
        run.waitPolls();
        for (int number = 1; number <= 6; ++number) {
            run.f.shared.devices.append(phone(number));
        }
        QTRY_COMPARE(run.switched.size(), 6);
        QCOMPARE(run.f.shared.peakSwitches(), 4);
    }

    // Three in a batch and three appearing meanwhile, all through the one queue.
    void batchAndAutomaticSwitchesShareFourInFlight() {
        AutomaticRun run;
        run.f.shared.tcpipDelay = 300ms;
        for (int number = 1; number <= 3; ++number) {
            run.f.shared.devices.append(phone(number));
        }
        const QList<UsbDevice> batch = run.listed({"P1", "P2", "P3"});
        QCOMPARE(batch.size(), 3);
        for (const UsbDevice& device : batch) {
            run.withResult.insert(device.key());
        }
        run.mode->setWanted(true);
        BatchWork work;
        auto batchSwitched = std::make_shared<int>(0);
        work.item = [&run, batch, batchSwitched](qsizetype index) {
            return countSwitch(*run.f.adb, batch.at(index), batchSwitched);
        };
        for (int number = 4; number <= 6; ++number) {
            run.f.shared.devices.append(phone(number));
        }
        runTask(runBatch(run.switches, batch.size(), work));
        QCOMPARE(*batchSwitched, 3);
        QTRY_COMPARE(run.switched, (QStringList{"P4", "P5", "P6"}));
        QCOMPARE(run.f.shared.peakSwitches(), 4);
    }

    // adbd restarting in TCP mode drops the device off USB for a moment; a phone that restarted
    // comes back later and has left TCP mode, unless it is still connected over Wi-Fi.
    void comingBackAfterItsSwitch_data() {
        QTest::addColumn<int>("backAfterSeconds");
        QTest::addColumn<bool>("listedOverWifi");
        QTest::addColumn<QStringList>("switched");
        QTest::newRow("within 30 s") << 5 << false << QStringList{"P1"};
        QTest::newRow("after 30 s, not on Wi-Fi") << 31 << false << QStringList{"P1", "P1"};
        QTest::newRow("after 30 s, connected over Wi-Fi") << 31 << true << QStringList{"P1"};
        QTest::newRow("after 30 s, offline over Wi-Fi") << 31 << false << QStringList{"P1", "P1"};
    }

    void comingBackAfterItsSwitch() {
        QFETCH(int, backAfterSeconds);
        QFETCH(bool, listedOverWifi);
        QFETCH(QStringList, switched);
        AutomaticRun run;
        run.mode->setWanted(true);
        run.f.shared.devices.append(phone(1));
        QTRY_COMPARE(run.switched, QStringList{"P1"});
        run.unplug(QStringLiteral("P1"));
        if (listedOverWifi || QString::fromLatin1(QTest::currentDataTag()).contains("offline")) {
            FakeDevice network;
            network.serial = QStringLiteral("10.0.0.11:5555");
            network.transportId = 50;
            network.state = listedOverWifi ? QStringLiteral("device") : QStringLiteral("offline");
            run.f.shared.devices.append(network);
        }
        run.now += std::chrono::seconds(backAfterSeconds);
        run.f.shared.devices.append(phone(1));
        run.waitPolls(6);
        QCOMPARE(run.switched, switched);
    }

    // Turning it on takes the ready devices that have no result; turned off, it takes no more.
    void onAndOff() {
        AutomaticRun run;
        run.f.shared.devices.append(phone(1));
        run.f.shared.devices.append(phone(2));
        run.waitPolls();
        run.withResult.insert(run.listed({"P2"}).value(0).key());
        run.mode->setWanted(true);
        QTRY_COMPARE(run.switched, QStringList{"P1"});
        run.mode->setWanted(false);
        QCOMPARE(run.mode->state(), AutomaticMode::State::off);
        run.f.shared.devices.append(phone(3));
        run.waitPolls();
        QCOMPARE(run.switched, QStringList{"P1"});

        // On again long after: the window has results for P1 (its switch) and P2; P3 has none.
        run.withResult.insert(run.listed({"P1"}).value(0).key());
        run.now += 1h;
        run.mode->setWanted(true);
        QTRY_COMPARE(run.switched, (QStringList{"P1", "P3"}));
        run.waitPolls();
        QCOMPARE(run.switched, (QStringList{"P1", "P3"}));
    }

    void turningOffDropsTheWaitingDevices() {
        AutomaticRun run;
        run.f.shared.holdSwitches = true;
        QStringList dropped;
        run.mode->setWanted(true);
        run.waitPolls();
        for (int number = 1; number <= 5; ++number) {
            run.f.shared.devices.append(phone(number));
        }
        QTRY_COMPARE(run.f.sharedRequests(QStringLiteral("tcpip:5555")), 4);
        run.mode->setWanted(false);
        run.f.shared.releaseSwitches();
        QTRY_COMPARE(run.switched.size(), 4);
        run.waitPolls();
        QCOMPARE(run.switched.size(), 4);
        QVERIFY(!run.switched.contains(QStringLiteral("P5")));
        QCOMPARE(run.mode->switchedCount(), 0);
    }

    // Another window or watch has it: this one waits, and takes over at a listing once it is
    // free. A lock far older than Qt's stale time is still held while its holder lives.
    void secondRunnerFindsTheLock() {
        AutomaticRun run;
        WorkQueue otherSwitches("Other");
        AutomaticMode other(otherSwitches, run.hooks(), run.lockFolder.path());
        run.mode->setWanted(true);
        QFile lock(run.lockFolder.filePath(QStringLiteral("cordaway-automatic-mode.lock")));
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
        other.setWanted(true);
        QCOMPARE(other.state(), AutomaticMode::State::elsewhere);
        other.applyUsb({});
        QCOMPARE(other.state(), AutomaticMode::State::elsewhere);
        run.mode->setWanted(false);
        QCOMPARE(other.state(), AutomaticMode::State::elsewhere);
        other.applyUsb({});
        QCOMPARE(other.state(), AutomaticMode::State::on);
        run.mode->setWanted(true);
        QCOMPARE(run.mode->state(), AutomaticMode::State::elsewhere);
    }

private:
    static QCoro::Task<void> countSwitch(BundledAdb& adb, UsbDevice device,
                                         std::shared_ptr<int> count) {
        co_await enableOutcome(adb, device);
        ++*count;
    }
};

QTEST_GUILESS_MAIN(AutomaticModeTest)
#include "tst_automatic_mode.moc"
