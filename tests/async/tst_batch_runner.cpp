// Batches run min(n, 4) devices at a time, against a shared fake server that holds each TCP/IP
// switch open long enough for every worker's switch to overlap.
#include "BridgeFixture.h"

#include "async/BatchRunner.h"

#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

// Checks that runBatch overlaps at most four switches and still finishes all devices. The devices
// are listed through the bridge, runBatch gets a work item that enables one index, and the shared
// server records the highest number of switches open at once: 2 devices must peak at 2, and 6 at
// 4.
class BatchRunnerTest : public QObject {
    Q_OBJECT
private slots:
    void runsFourDevicesAtATime_data() {
        QTest::addColumn<int>("deviceCount");
        QTest::addColumn<int>("peak");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("6") << 6 << 4;
        QTest::newRow("8") << 8 << 4;
    }

    void runsFourDevicesAtATime() {
        QFETCH(int, deviceCount);
        QFETCH(int, peak);
        BridgeFixture f;
        for (int i = 0; i < deviceCount; ++i) {
            f.shared.devices.append(
                usbDevice(QStringLiteral("S%1").arg(i), QStringLiteral("1-%1").arg(i + 1), i + 1));
        }
        // Without the delay a switch could end before the next begins, and the peak would come out
        // too low.
        f.shared.tcpipDelay = 300ms;
        const QList<UsbDevice> devices = runTask(f.adb->inventory()).devices;
        QCOMPARE(devices.size(), deviceCount);

        auto finished = std::make_shared<int>(0);
        BatchWork work;
        work.item = [&f, devices, finished](qsizetype index) {
            return enableCounting(*f.adb, devices.at(index), finished);
        };
        runTask(runBatch(devices.size(), work));
        QCOMPARE(*finished, deviceCount);
        QCOMPARE(f.shared.peakSwitches(), peak);
    }

private:
    // The device and the counter are taken by value, so the coroutine keeps its own copies while
    // suspended. The counter rises only after enable() has completed without throwing.
    static QCoro::Task<void> enableCounting(BundledAdb& adb, UsbDevice device,
                                            std::shared_ptr<int> finished) {
        co_await adb.enable(device);
        ++*finished;
    }
};

QTEST_GUILESS_MAIN(BatchRunnerTest)
#include "tst_batch_runner.moc"
