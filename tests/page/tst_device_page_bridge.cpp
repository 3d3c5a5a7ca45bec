// The page on the real bridge, against a fake standard server that lists six USB devices and
// refuses every connect for the whole window the bridge retries a refusal in.
#include "FakeAdbRun.h"
#include "FakeAdbServer.h"
#include "TaskRunner.h"
#include "TemporaryPreferences.h"

#include "adb/BundledAdb.h"
#include "page/DevicePageState.h"

#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

namespace {

constexpr int deviceCount = 6;

QString addressOf(int device) {
    return QStringLiteral("10.0.0.%1:5555").arg(device + 1);
}

void addDevices(FakeAdbServer& server) {
    for (int device = 0; device < deviceCount; ++device) {
        FakeDevice usb;
        usb.serial = QStringLiteral("S%1").arg(device + 1);
        usb.usbPath = QStringLiteral("1-%1").arg(device + 1);
        usb.transportId = device + 1;
        usb.addressOutput =
            QStringLiteral("9: wlan0 inet 10.0.0.%1/24 scope global wlan0\n").arg(device + 1);
        server.devices.append(usb);
        server.endpoints.append({addressOf(device), -1, false, QStringLiteral("device")});
    }
}

} // namespace

class DevicePageBridgeTest : public QObject {
    Q_OBJECT
private slots:
    void switchesDoNotWaitForRefusedConnects() {
        FakeAdbServer server;
        addDevices(server);
        // Each switch takes a moment, so the fifth one can only start once a first one has
        // answered; a refused connect takes far longer.
        server.tcpipDelay = 50ms;
        server.listen();
        BundledAdbOptions options = fakeAdbOptions(server.port());
        options.wireless.refusalWindow = 2s;
        BundledAdb adb(fixedHome(std::nullopt), options);
        DevicePageState page(adb, temporaryPreferences(), 1h);
        QTRY_COMPARE(page.view().selectedCount, deviceCount);

        page.enableSelected();
        QVERIFY(page.view().busy);
        QTRY_VERIFY(!page.view().busy);
        QCOMPARE(int(server.requests.count(QStringLiteral("tcpip:5555"))), deviceCount);
        QCOMPARE(page.view().doneCount, deviceCount);
        // The batch ended while every connect was still refused or waiting for its turn.
        for (const DeviceRow& row : page.rows()->rows()) {
            QCOMPARE(row.status, DeviceStatus::Enabled);
            QVERIFY2(row.wirelessStatus == u"wifiConnecting" || row.wirelessStatus == u"queued",
                     qPrintable(row.wirelessStatus));
        }
        QVERIFY(page.view().connectionSummaryVisible);
        QCOMPARE(page.view().summaryConnectedCount, 0);
        QTRY_COMPARE_WITH_TIMEOUT(page.view().connectFailedCount, deviceCount, 10000);
        QVERIFY(page.view().retryFailedVisible);

        // The devices listen now: Retry connects them, and switches none again.
        for (FakeEndpoint& endpoint : server.endpoints) {
            endpoint.refusals = 0;
        }
        page.retryFailed();
        QVERIFY(!page.view().busy);
        QTRY_COMPARE_WITH_TIMEOUT(page.view().summaryConnectedCount, deviceCount, 10000);
        QCOMPARE(int(server.requests.count(QStringLiteral("tcpip:5555"))), deviceCount);
        QCOMPARE(page.view().summaryTotal, deviceCount);
        runTask(page.close().result());
    }
};

QTEST_GUILESS_MAIN(DevicePageBridgeTest)
#include "tst_device_page_bridge.moc"
