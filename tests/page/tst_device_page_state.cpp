#include "DeviceListing.h"
#include "EventLoopDrain.h"
#include "ScriptedBridge.h"
#include "TaskRunner.h"
#include "TemporaryPreferences.h"

#include "page/DevicePageState.h"
#include "page/RememberedDevices.h"
#include "platform/SettingsPreferences.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

namespace {

// How the connects after the switches end: at once, after the batch, or refused for the whole
// window the bridge retries a refusal in (it then reports the device as unreachable).
enum class Connects { instant, slow, refused };

// The bridge outlives the page, as the application's bridge does.
struct Page {
    explicit Page(std::chrono::milliseconds pollPeriod = 1h)
        : state(bridge, temporaryPreferences(), pollPeriod) {}

    // Answers the inventory request in flight.
    void list(const QString& listing) {
        bridge.answerInventory({devicesFrom(listing), false});
        drainEventLoop();
    }
    // One more poll, as the Retry control starts it.
    void poll(const QString& listing) {
        state.retry();
        list(listing);
    }
    DeviceRow row(const QString& serial) const {
        for (const DeviceRow& row : state.rows()->rows()) {
            if (row.serial == serial) {
                return row;
            }
        }
        return {};
    }
    QStringList serials(bool selectedOnly = false) const {
        QStringList serials;
        for (const DeviceRow& row : state.rows()->rows()) {
            if (!selectedOnly || row.selected) {
                serials.append(row.serial);
            }
        }
        return serials;
    }
    QList<DeviceStatus::Value> statuses() const {
        QList<DeviceStatus::Value> statuses;
        for (const DeviceRow& row : state.rows()->rows()) {
            statuses.append(row.status);
        }
        return statuses;
    }
    QTimer* pollTimer() const { return state.findChild<QTimer*>(QStringLiteral("poll")); }

    ScriptedBridge bridge;
    DevicePageState state;
};

// Answers the connects in flight, and those the queue starts meanwhile, from the first call of
// index `from` on, until none is left.
void settleConnects(Page& page, std::optional<ConnectIssue> issue, qsizetype from = 0) {
    for (qsizetype answered = from; answered < page.bridge.connectCalls().size();) {
        const QStringList calls = page.bridge.connectCalls();
        for (const QString& address : calls.mid(answered)) {
            page.bridge.answerConnect(address, issue);
        }
        answered = calls.size();
        drainEventLoop();
    }
}

} // namespace

Q_DECLARE_METATYPE(Connects)

class DevicePageStateTest : public QObject {
    Q_OBJECT

private slots:
    void firstInventoryIsRequestedAtOnce() {
        Page page;
        QCOMPARE(page.bridge.inventoryCalls(), 1);
        QVERIFY(page.state.view().loading);
        QVERIFY(page.state.view().placeholderVisible);

        page.list(QString());
        QVERIFY(!page.state.view().loading);
        QVERIFY(page.state.view().placeholderVisible);
        QVERIFY(!page.state.view().statusVisible);
        QVERIFY(!page.state.view().canEnable);
    }

    // Every binding of the screen hangs on this one signal.
    void viewIsSignalledWhenItChangesOnly() {
        Page page;
        QSignalSpy changes(&page.state, &DevicePageState::viewChanged);
        page.list("A B");
        QCOMPARE(changes.count(), 1);
        QCOMPARE(page.state.view().selectedCount, 2);

        page.poll("A B");
        QCOMPARE(changes.count(), 1);
        page.state.setSelected(keyOf("A"), false);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(page.state.view().selectedCount, 1);
    }

    void selectionFollowsPolls_data() {
        QTest::addColumn<QStringList>("listings");
        QTest::addColumn<QStringList>("clearedAfterFirst");
        QTest::addColumn<QStringList>("selected");

        QTest::newRow("first answer selects the ready devices")
            << QStringList{"A B C?"} << QStringList{} << QStringList{"A", "B"};
        QTest::newRow("a cleared device stays cleared")
            << QStringList{"A B", "A B", "A B"} << QStringList{"A"} << QStringList{"B"};
        QTest::newRow("an authorized device is selected")
            << QStringList{"A?", "A"} << QStringList{} << QStringList{"A"};
        QTest::newRow("a device leaving the ready state drops out")
            << QStringList{"A B", "A~ B"} << QStringList{} << QStringList{"B"};
        QTest::newRow("a device back from offline is selected again")
            << QStringList{"A", "A~", "A"} << QStringList{"A"} << QStringList{"A"};
        QTest::newRow("a replugged device without a result is selected again")
            << QStringList{"A", "", "A"} << QStringList{"A"} << QStringList{"A"};
    }

    void selectionFollowsPolls() {
        QFETCH(QStringList, listings);
        QFETCH(QStringList, clearedAfterFirst);
        QFETCH(QStringList, selected);

        Page page;
        page.list(listings.first());
        for (const QString& serial : clearedAfterFirst) {
            page.state.setSelected(keyOf(serial), false);
        }
        for (const QString& listing : listings.mid(1)) {
            page.poll(listing);
        }
        QCOMPARE(page.serials(true), selected);
        QCOMPARE(page.state.view().selectedCount, selected.size());
    }

    void selectAllAndClearFollowTheSelectableDevices() {
        Page page;
        page.list("A B C?");
        page.state.setSelected(keyOf("A"), false);
        QVERIFY(page.state.view().selectAllVisible);
        QVERIFY(!page.state.view().allSelected);

        page.state.selectAll();
        QCOMPARE(page.serials(true), (QStringList{"A", "B"}));
        QVERIFY(page.state.view().allSelected);

        page.state.clearSelection();
        QCOMPARE(page.serials(true), QStringList{});
        QVERIFY(!page.state.view().canEnable);

        // Only an attached, ready device can be checked.
        page.state.setSelected(keyOf("C"), true);
        QCOMPARE(page.serials(true), QStringList{});
    }

    void failedPollPausesTicksUntilRetrySucceeds() {
        Page page(1ms);
        page.list("A");
        QTRY_COMPARE(page.bridge.inventoryCalls(), 2);
        page.bridge.failInventory(AdbIssue::serverUnavailable);
        QTRY_COMPARE(page.state.view().pollIssue, QStringLiteral("serverUnavailable"));
        QCOMPARE(page.state.view().failureIssue, QStringLiteral("serverUnavailable"));
        // The last known rows stay, with their check boxes disabled.
        QCOMPARE(page.serials(), QStringList{"A"});
        QVERIFY(!page.row("A").checkEnabled);
        QVERIFY(!page.state.view().canEnable);
        QVERIFY(!page.state.view().placeholderVisible);

        QSignalSpy ticks(page.pollTimer(), &QTimer::timeout);
        QTRY_VERIFY(ticks.count() >= 3);
        QCOMPARE(page.bridge.inventoryCalls(), 2);

        page.state.retry();
        QCOMPARE(page.bridge.inventoryCalls(), 3);
        page.bridge.answerInventory({devicesFrom("A"), true});
        QTRY_COMPARE(page.state.view().pollIssue, QString());
        QCOMPARE(page.state.view().failureIssue, QStringLiteral("usbAccess"));
        QTRY_VERIFY(page.bridge.inventoryCalls() >= 4);
    }

    void ticksDuringARequestAreDropped() {
        Page page(1ms);
        QSignalSpy ticks(page.pollTimer(), &QTimer::timeout);
        QTRY_VERIFY(ticks.count() >= 2);
        QCOMPARE(page.bridge.inventoryCalls(), 1);
    }

    void sixDevicesRunFourAtATimeInOrder() {
        Page page;
        page.list("A B C D E F");
        page.state.enableSelected();
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B", "C", "D"}));
        QCOMPARE(page.statuses(),
                 (QList<DeviceStatus::Value>{DeviceStatus::Working, DeviceStatus::Working,
                                             DeviceStatus::Working, DeviceStatus::Working,
                                             DeviceStatus::Queued, DeviceStatus::Queued}));
        QVERIFY(page.state.view().busy);
        QVERIFY(page.state.view().statusVisible);
        QCOMPARE(page.state.view().batchTotal, 6);
        QCOMPARE(page.state.view().doneCount, 0);
        QCOMPARE(page.state.view().selectedCount, 0);
        QVERIFY(!page.state.view().selectionEditable);

        page.bridge.answerEnable("C", "192.168.1.3:5555");
        drainEventLoop();
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B", "C", "D", "E"}));
        QCOMPARE(page.state.view().doneCount, 1);

        page.bridge.failEnable("A", AdbIssue::offline);
        drainEventLoop();
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B", "C", "D", "E", "F"}));
        QCOMPARE(page.statuses(),
                 (QList<DeviceStatus::Value>{DeviceStatus::Failed, DeviceStatus::Working,
                                             DeviceStatus::Enabled, DeviceStatus::Working,
                                             DeviceStatus::Working, DeviceStatus::Working}));

        for (const QString serial : {"B", "D", "E", "F"}) {
            page.bridge.answerEnable(serial, "192.168.1.9:5555");
        }
        drainEventLoop();
        QVERIFY(!page.state.view().busy);
        QVERIFY(page.state.view().summaryVisible);
        QCOMPARE(page.state.view().summaryEnabledCount, 5);
        QCOMPARE(page.state.view().summaryTotal, 6);
        // The batch ends with one refresh of the list.
        QCOMPARE(page.bridge.inventoryCalls(), 2);
    }

    // Connects have a queue of four of their own: a switch never waits for one.
    void connectsWaitInTheirOwnQueueOfFour() {
        Page page;
        page.bridge.holdConnects = true;
        page.list("A B C D E F G");
        page.state.enableSelected();
        for (const QString serial : {"A", "B", "C", "D", "E"}) {
            page.bridge.answerEnable(serial, "10.0.0." + serial + ":5555");
            drainEventLoop();
        }
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B", "C", "D", "E", "F", "G"}));
        QCOMPARE(page.bridge.connectCalls(),
                 (QStringList{"10.0.0.A:5555", "10.0.0.B:5555", "10.0.0.C:5555", "10.0.0.D:5555"}));
        QCOMPARE(page.row("C").wirelessStatus, QStringLiteral("wifiConnecting"));
        QVERIFY(page.row("C").wirelessBusy);
        QCOMPARE(page.row("E").wirelessStatus, QStringLiteral("queued"));
        QVERIFY(!page.row("E").wirelessBusy);
        QVERIFY(!page.row("E").canConnect);
        QCOMPARE(page.state.view().doneCount, 5);

        page.bridge.answerConnect("10.0.0.C:5555");
        drainEventLoop();
        QCOMPARE(page.bridge.connectCalls().last(), QStringLiteral("10.0.0.E:5555"));
        QCOMPARE(page.row("C").wirelessStatus, QStringLiteral("wifiConnected"));
        QVERIFY(page.row("C").canDisconnect);

        page.bridge.answerEnable("F", std::nullopt);
        page.bridge.failEnable("G", AdbIssue::offline);
        drainEventLoop();
        QVERIFY(!page.state.view().busy);
        page.bridge.answerConnect("10.0.0.A:5555", ConnectIssue::unreachable);
        drainEventLoop();
        // Neither a device without an address nor a failed one is connected to.
        QCOMPARE(page.bridge.connectCalls().size(), 5);
        // The summary counts the switches; the line under it, the connections as they end.
        QCOMPARE(page.state.view().summaryEnabledCount, 6);
        QVERIFY(page.state.view().connectionSummaryVisible);
        QCOMPARE(page.state.view().summaryConnectedCount, 1);
        // A failed connect is the card's status, in the error colour.
        const DeviceRow refused = page.row("A");
        QCOMPARE(refused.status, DeviceStatus::ConnectFailed);
        QCOMPARE(refused.statusKey, QStringLiteral("wifiUnreachable"));
        QCOMPARE(refused.colourRole, ColourRole::Error);
        QCOMPARE(refused.wirelessStatus, QString());
        QVERIFY(refused.canConnect);
        QCOMPARE(refused.address, QStringLiteral("10.0.0.A:5555"));
        QCOMPARE(page.state.view().connectFailedCount, 1);
        QVERIFY(page.state.view().retryFailedVisible);
    }

    // Whatever the connects do, the batch follows the switches alone; the connection line counts
    // the connects as they end, and Retry connects again without switching again.
    void batchesFollowTheSwitchesWhateverTheConnectsDo_data() {
        QTest::addColumn<int>("deviceCount");
        QTest::addColumn<Connects>("connects");
        for (const int count : {1, 2, 6}) {
            for (const auto& [name, connects] :
                 {std::pair{"instant", Connects::instant}, std::pair{"slow", Connects::slow},
                  std::pair{"refused for the whole window", Connects::refused}}) {
                QTest::addRow("%d, %s", count, name) << count << connects;
            }
        }
    }

    void batchesFollowTheSwitchesWhateverTheConnectsDo() {
        QFETCH(int, deviceCount);
        QFETCH(Connects, connects);
        const QStringList serials = QStringList{"A", "B", "C", "D", "E", "F"}.mid(0, deviceCount);
        Page page;
        page.bridge.holdConnects = connects != Connects::instant;
        page.list(serials.join(u' '));
        page.state.enableSelected();
        QCOMPARE(page.bridge.enabledSerials(), serials.mid(0, 4));

        page.bridge.answerEnable("A", "10.0.0.A:5555");
        drainEventLoop();
        // The fifth switch starts when the first one answers, whatever its connect does.
        QCOMPARE(page.bridge.enabledSerials(), serials.mid(0, 5));
        for (const QString& serial : serials.mid(1)) {
            page.bridge.answerEnable(serial, "10.0.0." + serial + ":5555");
            drainEventLoop();
        }
        // The spinner and the progress end with the switches.
        QVERIFY(!page.state.view().busy);
        QCOMPARE(page.state.view().doneCount, deviceCount);
        QCOMPARE(page.state.view().summaryEnabledCount, deviceCount);
        QCOMPARE(page.state.view().connectionSummaryVisible, deviceCount > 1);
        const int connectedAtOnce = connects == Connects::instant ? deviceCount : 0;
        QCOMPARE(page.state.view().summaryConnectedCount, connectedAtOnce);
        QCOMPARE(page.bridge.connectCalls().size(),
                 connects == Connects::instant ? deviceCount : std::min(deviceCount, 4));

        const bool refused = connects == Connects::refused;
        if (connects != Connects::instant) {
            settleConnects(page, refused ? std::optional(ConnectIssue::unreachable) : std::nullopt);
        }
        QCOMPARE(page.bridge.connectCalls().size(), deviceCount);
        QCOMPARE(page.state.view().summaryConnectedCount, refused ? 0 : deviceCount);
        QCOMPARE(page.state.view().retryFailedVisible, refused);
        if (!refused) {
            return;
        }

        page.list(serials.join(u' '));
        page.state.retryFailed();
        // Connected again, not switched again, and no batch.
        QCOMPARE(page.bridge.enabledSerials().size(), deviceCount);
        QVERIFY(!page.state.view().busy);
        settleConnects(page, std::nullopt, deviceCount);
        QCOMPARE(page.bridge.connectCalls().size(), 2 * deviceCount);
        QCOMPARE(page.state.view().summaryTotal, deviceCount);
        QCOMPARE(page.state.view().summaryConnectedCount, deviceCount);
        QVERIFY(!page.state.view().retryFailedVisible);
    }

    // Retry switches again the devices whose switch failed and connects again those whose
    // connect failed, unplugged ones too; a device disconnected on request is left alone.
    void retryTakesBothKindsOfFailure() {
        Page page;
        page.bridge.holdConnects = true;
        page.list("A B C D");
        page.state.enableSelected();
        page.bridge.failEnable("A", AdbIssue::unauthorized);
        for (const QString serial : {"B", "C", "D"}) {
            page.bridge.answerEnable(serial, "10.0.0." + serial + ":5555");
        }
        drainEventLoop();
        page.bridge.answerConnect("10.0.0.B:5555", ConnectIssue::unauthorized);
        page.bridge.answerConnect("10.0.0.C:5555", ConnectIssue::unreachable);
        page.bridge.answerConnect("10.0.0.D:5555");
        drainEventLoop();
        page.state.disconnectWireless(keyOf("D"));
        page.bridge.answerDisconnect("10.0.0.D:5555");
        drainEventLoop();
        page.list("A B");
        QCOMPARE(page.state.view().failedCount, 1);
        QCOMPARE(page.state.view().connectFailedCount, 2);

        page.state.retryFailed();
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B", "C", "D", "A"}));
        QCOMPARE(page.bridge.connectCalls().mid(3),
                 (QStringList{"10.0.0.B:5555", "10.0.0.C:5555"}));
        QVERIFY(page.state.view().busy);
        QCOMPARE(page.state.view().batchTotal, 1);
    }

    void connectAgainAndDisconnect() {
        Page page;
        page.bridge.holdConnects = true;
        page.list("A");
        page.state.enableSelected();
        page.bridge.answerEnable("A", "10.0.0.7:5555");
        drainEventLoop();
        page.bridge.answerConnect("10.0.0.7:5555", ConnectIssue::unauthorized);
        drainEventLoop();
        QCOMPARE(page.row("A").status, DeviceStatus::ConnectFailed);
        QCOMPARE(page.row("A").statusKey, QStringLiteral("wifiUnauthorized"));

        page.state.connectWireless(keyOf("A"));
        // A second press while it connects starts nothing more.
        page.state.connectWireless(keyOf("A"));
        QCOMPARE(page.bridge.connectCalls().size(), 2);
        QCOMPARE(page.row("A").wirelessStatus, QStringLiteral("wifiConnecting"));
        page.bridge.answerConnect("10.0.0.7:5555");
        drainEventLoop();
        QVERIFY(page.row("A").canDisconnect);

        page.state.disconnectWireless(keyOf("A"));
        // Under way: shown so, and a second press sends nothing.
        QCOMPARE(page.row("A").wirelessStatus, QStringLiteral("wifiDisconnecting"));
        QVERIFY(page.row("A").disconnecting);
        QVERIFY(!page.row("A").canDisconnect);
        page.state.disconnectWireless(keyOf("A"));
        QCOMPARE(page.bridge.disconnectCalls(), QStringList{"10.0.0.7:5555"});
        page.bridge.answerDisconnect("10.0.0.7:5555");
        drainEventLoop();
        const DeviceRow row = page.row("A");
        QCOMPARE(row.wirelessStatus, QStringLiteral("wifiDisconnected"));
        // Disconnected on request is no failure.
        QCOMPARE(row.status, DeviceStatus::Enabled);
        QVERIFY(row.canConnect);
        QVERIFY(!row.canDisconnect);
        QCOMPARE(row.address, QStringLiteral("10.0.0.7:5555"));
    }

    // A disconnect that failed leaves the connection as it was and says so; one the server had
    // no connection for leaves none.
    void disconnectOutcomes_data() {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("statusKey");
        QTest::newRow("failed") << true << true << "wifiDisconnectFailed";
        QTest::newRow("was not connected") << false << false << "enabled";
    }

    void disconnectOutcomes() {
        QFETCH(bool, fails);
        QFETCH(bool, connected);
        QFETCH(QString, statusKey);
        Page page;
        page.list("A");
        page.state.enableSelected();
        page.bridge.answerEnable("A", "10.0.0.7:5555");
        drainEventLoop();
        page.state.disconnectWireless(keyOf("A"));
        if (fails) {
            page.bridge.failDisconnect("10.0.0.7:5555", AdbIssue::serverUnavailable);
        } else {
            page.bridge.answerDisconnect("10.0.0.7:5555", DisconnectOutcome::notConnected);
        }
        drainEventLoop();
        const DeviceRow row = page.row("A");
        QCOMPARE(row.canDisconnect, connected);
        QCOMPARE(row.canConnect, !connected);
        QVERIFY(!row.disconnecting);
        QCOMPARE(row.statusKey, statusKey);
    }

    // From the start, the page's tick also asks the standard server, once, which network
    // devices it lists, for the Wi-Fi section and the USB cards' connections alike; an unplugged
    // device shows its connection for as long as it lasts.
    void unpluggedConnectedDeviceFollowsTheStandardServer() {
        Page page(10ms);
        page.list("A B");
        QCOMPARE(page.bridge.wirelessListingCalls(), 1);
        // One request at a time: later ticks wait for its answer.
        QTest::qWait(50);
        QCOMPARE(page.bridge.wirelessListingCalls(), 1);
        page.bridge.answerWirelessDevices({});
        drainEventLoop();
        QTRY_COMPARE(page.bridge.wirelessListingCalls(), 2);

        page.state.enableSelected();
        page.bridge.answerEnable("A", "10.0.0.7:5555");
        page.bridge.answerEnable("B", "10.0.0.8:5555");
        drainEventLoop();
        page.list("B");
        QCOMPARE(page.row("A").wirelessStatus, QStringLiteral("wifiStillConnected"));
        QCOMPARE(page.row("B").wirelessStatus, QStringLiteral("wifiConnected"));
        page.bridge.answerWirelessDevices({{"10.0.0.7:5555", UsbState::ready}});
        drainEventLoop();
        QCOMPARE(page.row("A").wirelessStatus, QStringLiteral("wifiStillConnected"));
        QCOMPARE(page.row("B").wirelessStatus, QStringLiteral("wifiConnectionLost"));

        QTRY_COMPARE(page.bridge.wirelessListingCalls(), 3);
        page.bridge.failWirelessDevices(AdbIssue::timedOut);
        drainEventLoop();
        QCOMPARE(page.row("A").wirelessStatus, QStringLiteral("wifiStillConnected"));
        QTRY_COMPARE(page.bridge.wirelessListingCalls(), 4);
        page.bridge.answerWirelessDevices({{"10.0.0.7:5555", UsbState::offline}});
        drainEventLoop();
        QCOMPARE(page.row("A").wirelessStatus, QStringLiteral("wifiConnectionLost"));
        QVERIFY(page.row("A").canConnect);
        QCOMPARE(page.serials(), (QStringList{"B", "A"}));
    }

    // A device on USB and on Wi-Fi at once shows in its USB card only; Disconnect all counts the
    // connections of both kinds and ends them all; a device switched here is remembered with its
    // USB serial, as connected by this app.
    void wifiSectionBesideTheUsbCards() {
        Page page;
        page.list("A=Pixel");
        page.state.enableSelected();
        page.bridge.answerEnable("A", "10.0.0.7:5555");
        drainEventLoop();
        QCOMPARE(page.row("A").wirelessStatus, QStringLiteral("wifiConnected"));
        QVERIFY(!page.state.view().disconnectAllVisible);
        page.bridge.answerWirelessDevices(
            {{"10.0.0.7:5555", UsbState::ready}, {"10.0.0.9:5555", UsbState::ready, "Pixel 8"}});
        drainEventLoop();
        const QList<WirelessRow>& cards = page.state.wifi()->rows()->rows();
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first().address, QStringLiteral("10.0.0.9:5555"));
        QVERIFY(page.state.view().disconnectAllVisible);

        page.state.disconnectAllWireless();
        QCOMPARE(page.bridge.disconnectCalls(), QStringList({"10.0.0.7:5555", "10.0.0.9:5555"}));
        // Under way on every card, so a second press sends nothing.
        QCOMPARE(page.state.wifi()->rows()->rows().first().stateKey,
                 QStringLiteral("wifiDisconnecting"));
        page.state.disconnectAllWireless();
        QCOMPARE(page.bridge.disconnectCalls().size(), 2);
        page.bridge.answerDisconnect("10.0.0.7:5555");
        page.bridge.answerDisconnect("10.0.0.9:5555");
        drainEventLoop();
        QVERIFY(!page.state.view().disconnectAllVisible);

        SettingsPreferences preferences;
        RememberedDevices remembered(preferences);
        runTask(remembered.load());
        const QList<RememberedDevice> devices = remembered.devices();
        QCOMPARE(devices.size(), 2);
        const auto switched = std::find_if(devices.begin(), devices.end(), [](const auto& device) {
            return device.address == "10.0.0.7:5555";
        });
        QVERIFY(switched != devices.end());
        QCOMPARE(switched->usbSerial, std::optional<QString>("A"));
        QCOMPARE(switched->model, std::optional<QString>("Pixel"));
        QVERIFY(switched->appConnected.has_value());
    }

    // After a restart, a device this app connected yesterday is tried once, after the first
    // listing; a phone that no longer listens is said to have restarted.
    void rememberedDevicesAreTriedOnceAtStart() {
        SettingsPreferences& preferences = temporaryPreferences();
        {
            RememberedDevices remembered(preferences);
            runTask(remembered.load());
            const QDateTime yesterday = QDateTime::currentDateTimeUtc().addDays(-1);
            runTask(remembered.remember({"10.0.0.7:5555", "Pixel 7", "A", yesterday, yesterday}));
        }
        ScriptedBridge bridge;
        DevicePageState state(bridge, preferences, 1h);
        bridge.answerInventory({});
        drainEventLoop();
        QCOMPARE(state.wifi()->rows()->rows().value(0).stateKey,
                 QStringLiteral("wifiNotConnected"));
        bridge.answerWirelessDevices({});
        drainEventLoop();
        QCOMPARE(bridge.quietConnectCalls(), QStringList{"10.0.0.7:5555"});
        bridge.answerQuietConnect("10.0.0.7:5555", ConnectIssue::unreachable);
        drainEventLoop();
        QCOMPARE(state.wifi()->rows()->rows().value(0).stateKey, QStringLiteral("wifiRestarted"));
        QCOMPARE(bridge.connectCalls(), QStringList());
    }

    // The section's connects wait their turn in the page's connect queue, behind the USB cards'.
    void wifiConnectsShareTheConnectQueue() {
        Page page;
        page.bridge.holdConnects = true;
        page.list("A B C D");
        page.state.enableSelected();
        for (int index = 0; index < 4; ++index) {
            page.bridge.answerEnable(QString(QChar(u'A' + index)),
                                     QStringLiteral("10.0.0.%1:5555").arg(index + 1));
        }
        drainEventLoop();
        QCOMPARE(page.bridge.connectCalls().size(), 4);
        page.state.wifi()->connectAddress("10.0.0.20");
        drainEventLoop();
        QCOMPARE(page.bridge.connectCalls().size(), 4);
        QCOMPARE(page.state.wifi()->addressBusy(), true);
        page.bridge.answerConnect("10.0.0.1:5555");
        drainEventLoop();
        QCOMPARE(page.bridge.connectCalls().value(4), QStringLiteral("10.0.0.20:5555"));
    }

    void batchOfOneShowsNoProgressOrSummary() {
        Page page;
        page.list("A");
        page.state.enableSelected();
        QVERIFY(page.state.view().busy);
        QVERIFY(!page.state.view().statusVisible);

        page.bridge.answerEnable("A", std::nullopt);
        drainEventLoop();
        QVERIFY(!page.state.view().busy);
        QVERIFY(!page.state.view().summaryVisible);
        QCOMPARE(page.row("A").status, DeviceStatus::Enabled);
        QVERIFY(page.row("A").missingAddress);
        QCOMPARE(page.row("A").address, QString());
    }

    void retryRequeuesOnlyTheFailedDevices() {
        Page page;
        page.list("A B C~");
        page.state.enableSelected();
        page.bridge.answerEnable("A", "192.168.1.5:5555");
        page.bridge.failEnable("B", AdbIssue::unauthorized);
        drainEventLoop();
        page.list("A B C~");
        QCOMPARE(page.state.view().summaryEnabledCount, 1);
        QCOMPARE(page.state.view().summaryTotal, 2);
        QVERIFY(page.state.view().summaryVisible);
        QCOMPARE(page.state.view().failedCount, 1);
        QVERIFY(page.state.view().retryFailedVisible);
        const DeviceRow failed = page.row("B");
        QCOMPARE(failed.statusKey, QStringLiteral("unauthorized"));
        QCOMPARE(failed.colourRole, ColourRole::Error);
        QVERIFY(!failed.selected);
        QCOMPARE(page.row("A").address, QStringLiteral("192.168.1.5:5555"));

        page.state.retryFailed();
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B", "B"}));
        QCOMPARE(page.statuses(),
                 (QList<DeviceStatus::Value>{DeviceStatus::Enabled, DeviceStatus::Working,
                                             DeviceStatus::Offline}));
        QVERIFY(!page.state.view().retryFailedVisible);

        page.bridge.answerEnable("B", "192.168.1.6:5555");
        drainEventLoop();
        QCOMPARE(page.state.view().summaryTotal, 1);
        QVERIFY(!page.state.view().summaryVisible);
        QCOMPARE(page.state.view().failedCount, 0);
    }

    void aSecondPressWhileRunningStartsNoBatch() {
        Page page;
        page.list("A B C");
        page.state.setSelected(keyOf("C"), false);
        page.state.enableSelected();
        page.state.setSelected(keyOf("C"), true);
        page.state.enableSelected();
        page.state.retryFailed();
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B"}));
        QCOMPARE(page.state.view().batchTotal, 2);
        QVERIFY(page.row("C").selected);
    }

    void enabledDeviceKeepsItsRowAndStaysUnselected() {
        Page page;
        page.bridge.answerInventory({{usbDevice("A", UsbState::ready, "Pixel_7"), usbDevice("B")}});
        drainEventLoop();
        page.state.enableSelected();
        page.bridge.answerEnable("A", "10.0.0.7:5555");
        page.bridge.answerEnable("B", "10.0.0.8:5555");
        drainEventLoop();

        page.list("B");
        QCOMPARE(page.serials(), (QStringList{"B", "A"}));
        DeviceRow unplugged = page.row("A");
        QVERIFY(!unplugged.attached);
        QVERIFY(!unplugged.checkEnabled);
        QCOMPARE(unplugged.name, QStringLiteral("Pixel_7"));
        QCOMPARE(unplugged.status, DeviceStatus::Enabled);
        QCOMPARE(unplugged.address, QStringLiteral("10.0.0.7:5555"));

        page.poll("A~ B");
        QCOMPARE(page.serials(), (QStringList{"A", "B"}));
        QCOMPARE(page.row("A").status, DeviceStatus::Offline);
        QCOMPARE(page.row("A").address, QString());

        // Back without a model name: the record still names it.
        page.poll("A B");
        const DeviceRow back = page.row("A");
        QVERIFY(!back.selected);
        QCOMPARE(back.name, QStringLiteral("Pixel_7"));
        QCOMPARE(back.status, DeviceStatus::Enabled);
        QCOMPARE(back.address, QStringLiteral("10.0.0.7:5555"));
        QCOMPARE(page.state.view().selectedCount, 0);
    }

    void rowsKeepTheirIdentityByKey() {
        Page page;
        QAbstractItemModelTester tester(page.state.rows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(page.state.rows(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(page.state.rows(), &QAbstractItemModel::dataChanged);
        page.list("A B");
        const QPersistentModelIndex b(page.state.rows()->index(1));

        page.poll("C B A");
        QCOMPARE(page.serials(), (QStringList{"C", "B", "A"}));
        QCOMPARE(b.row(), 1);
        page.poll("B");
        QCOMPARE(b.row(), 0);
        const int changesBefore = int(changes.count());
        page.poll("B~");
        QCOMPARE(b.row(), 0);
        QCOMPARE(b.data(DeviceRowModel::StatusRole).toInt(), int(DeviceStatus::Offline));
        QCOMPARE(changes.count(), changesBefore + 1);
        QCOMPARE(resets.count(), 0);
    }

    void unexpectedErrorsAreReportedAndPollingGoesOn() {
        Page page;
        page.list("A B C");
        page.state.enableSelected();
        // One report per fault.
        for (int fault = 0; fault < 2; ++fault) {
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression("^Enabling wireless debugging failed unexpectedly"));
        }
        page.bridge.breakEnable("A");
        page.bridge.breakEnable("B");
        page.bridge.answerEnable("C", "10.0.0.3:5555");
        drainEventLoop();
        QCOMPARE(page.statuses(),
                 (QList<DeviceStatus::Value>{DeviceStatus::Working, DeviceStatus::Working,
                                             DeviceStatus::Enabled}));
        QVERIFY(!page.state.view().busy);

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Refreshing the device list failed unexpectedly"));
        page.bridge.breakInventory();
        drainEventLoop();
        QCOMPARE(page.state.view().pollIssue, QString());
        page.poll("A B C");
        QCOMPARE(page.bridge.inventoryCalls(), 3);
    }

    void quitDuringBatchWaitsForOneCloseAndDropsLateAnswers() {
        Page page;
        page.list("A B");
        page.state.enableSelected();
        page.state.retry();
        QCOMPARE(page.bridge.inventoryCalls(), 2);

        QTimer::singleShot(0, QCoreApplication::instance(), [&page] {
            QCoreApplication::quit();
            QCOMPARE(page.bridge.closeCalls(), 1);
            QTimer::singleShot(0, QCoreApplication::instance(), [&page] {
                page.bridge.answerEnable("A", "10.0.0.1:5555");
                page.bridge.failEnable("B", AdbIssue::offline);
                page.bridge.answerInventory({devicesFrom("A B C"), false});
                QCoreApplication::quit();
                page.bridge.finishClose();
            });
        });
        // Keeps a broken exit hook from hanging the suite.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(10s);
        QCOMPARE(QCoreApplication::exec(), 0);

        QCOMPARE(page.bridge.closeCalls(), 1);
        QCOMPARE(page.serials(), (QStringList{"A", "B"}));
        QCOMPARE(page.statuses(),
                 (QList<DeviceStatus::Value>{DeviceStatus::Working, DeviceStatus::Working}));
        QVERIFY(page.state.view().busy);
        QVERIFY(!page.state.view().summaryVisible);
        QCOMPARE(page.bridge.inventoryCalls(), 2);
        page.state.dispose();
        QCOMPARE(page.bridge.closeCalls(), 1);
    }
};

QTEST_GUILESS_MAIN(DevicePageStateTest)
#include "tst_device_page_state.moc"
