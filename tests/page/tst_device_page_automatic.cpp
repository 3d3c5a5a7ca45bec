// The page's automatic mode over a scripted bridge: devices that become ready are switched and
// connected without a click, beside the user's selection and batches, and the switch is
// remembered in the real preferences.
#include "DeviceListing.h"
#include "EventLoopDrain.h"
#include "ScriptedBridge.h"
#include "TemporaryPreferences.h"

#include "page/DevicePageState.h"
#include "platform/SettingsPreferences.h"

#include <QTemporaryDir>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

namespace {

// The bridge outlives the page, as the application's bridge does. Polls come from the test.
struct AutoPage {
    explicit AutoPage(PreferencesStore& preferences = temporaryPreferences())
        : state(bridge, preferences, 1h) {
        drainEventLoop();
    }

    // One poll, answered with this listing.
    void poll(const QString& listing) {
        state.retry();
        bridge.answerInventory({devicesFrom(listing), false});
        drainEventLoop();
    }
    DeviceRow row(const QString& serial) const {
        for (const DeviceRow& row : state.rows()->rows()) {
            if (row.serial == serial) {
                return row;
            }
        }
        return {};
    }
    const DevicePageView& view() const { return state.view(); }

    ScriptedBridge bridge;
    DevicePageState state;
};

} // namespace

class DevicePageAutomaticTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit()); }

    void offByDefault() {
        AutoPage page;
        page.poll("A");
        QVERIFY(!page.view().automaticOn);
        QVERIFY(!page.view().automaticSummaryVisible);
        QCOMPARE(page.bridge.enabledSerials(), QStringList());
    }

    // Newly attached, or allowed by the user after it was listed unauthorized: switched and
    // connected without a click, its card following it, and counted on the mode's own line.
    // Off again, nothing more happens.
    void devicesThatBecomeReadyAreSwitchedAndConnected() {
        AutoPage page;
        page.poll("");
        page.state.setAutomatic(true);
        QVERIFY(page.view().automaticOn);
        QVERIFY(!page.view().automaticElsewhere);
        QVERIFY(page.view().automaticSummaryVisible);
        QVERIFY(page.view().statusVisible);
        page.poll("A B?");
        QCOMPARE(page.bridge.enabledSerials(), QStringList{"A"});
        QCOMPARE(page.row("A").status, DeviceStatus::Working);
        QVERIFY(!page.row("A").selected);
        QVERIFY(!page.view().busy);
        page.bridge.answerEnable("A", QStringLiteral("10.0.0.1:5555"));
        drainEventLoop();
        QCOMPARE(page.bridge.connectCalls(), QStringList{"10.0.0.1:5555"});
        QCOMPARE(page.row("A").wirelessStatus, QStringLiteral("wifiConnected"));
        QCOMPARE(page.view().automaticSwitchedCount, 1);
        QCOMPARE(page.view().automaticConnectedCount, 1);
        QVERIFY(!page.view().summaryVisible);
        QCOMPARE(page.view().batchTotal, 0);

        page.poll("A B");
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B"}));
        page.bridge.answerEnable("B", QStringLiteral("10.0.0.2:5555"));
        drainEventLoop();
        QCOMPARE(page.view().automaticSwitchedCount, 2);

        page.state.setAutomatic(false);
        QVERIFY(!page.view().automaticOn);
        QVERIFY(!page.view().automaticSummaryVisible);
        page.poll("A B C");
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B"}));
        QVERIFY(page.row("C").selected);
    }

    // Turning it on takes the ready devices without a result; the user's selection, Enable and
    // batches go on beside it, and a device it has in flight is never started twice.
    void besideTheUsersBatches() {
        AutoPage page;
        page.poll("A B C");
        page.state.clearSelection();
        page.state.setSelected(keyOf("A"), true);
        page.state.enableSelected();
        drainEventLoop();
        page.bridge.failEnable("A", AdbIssue::rejected);
        drainEventLoop();
        page.state.setSelected(keyOf("C"), true);

        page.state.setAutomatic(true);
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B", "C"}));
        QVERIFY(!page.row("C").selected);
        page.state.setSelected(keyOf("C"), true);
        page.state.selectAll();
        QVERIFY(!page.row("C").selected);
        QVERIFY(!page.row("C").checkEnabled);
        QVERIFY(page.view().selectionEditable);
        QVERIFY(page.view().retryFailedVisible);
        page.state.retryFailed();
        drainEventLoop();
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B", "C", "A"}));
        QVERIFY(page.view().busy);
        page.bridge.answerEnable("B", QStringLiteral("10.0.0.2:5555"));
        page.bridge.answerEnable("C", QStringLiteral("10.0.0.3:5555"));
        page.bridge.answerEnable("A", QStringLiteral("10.0.0.1:5555"));
        drainEventLoop();
        QVERIFY(!page.view().busy);
        QCOMPARE(page.view().summaryTotal, 1);
        QCOMPARE(page.view().automaticSwitchedCount, 2);
    }

    // The limit of four holds for batch and automatic switches together.
    void batchAndAutomaticShareFourSwitches() {
        AutoPage page;
        page.poll("A B C");
        page.state.enableSelected();
        drainEventLoop();
        QCOMPARE(page.bridge.enableCalls().size(), 3);
        page.state.setAutomatic(true);
        page.poll("A B C D E F");
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B", "C", "D"}));
        page.bridge.answerEnable("A", QStringLiteral("10.0.0.1:5555"));
        drainEventLoop();
        QCOMPARE(page.bridge.enableCalls().size(), 5);
        page.bridge.answerEnable("D", QStringLiteral("10.0.0.4:5555"));
        drainEventLoop();
        QCOMPARE(page.bridge.enabledSerials(), (QStringList{"A", "B", "C", "D", "E", "F"}));
        QVERIFY(page.view().busy);
    }

    void settingSurvivesARestart() {
        SettingsPreferences& preferences = temporaryPreferences();
        {
            AutoPage page(preferences);
            page.state.setAutomatic(true);
            drainEventLoop();
        }
        SettingsPreferences reopened;
        {
            AutoPage page(reopened);
            QVERIFY(page.view().automaticOn);
            page.state.setAutomatic(false);
            drainEventLoop();
        }
        AutoPage page(reopened);
        QVERIFY(!page.view().automaticOn);
    }

    // While another window (here, in this process) runs it, the switch says so and the devices
    // are left to that window; once it is free, the next listing takes it over.
    void anotherRunnerHasIt() {
        AutoPage first;
        first.state.setAutomatic(true);
        AutoPage second;
        second.state.setAutomatic(true);
        QVERIFY(second.view().automaticOn);
        QVERIFY(second.view().automaticElsewhere);
        QVERIFY(!second.view().automaticSummaryVisible);
        second.poll("A");
        QCOMPARE(second.bridge.enabledSerials(), QStringList());
        first.state.setAutomatic(false);
        second.poll("A");
        QVERIFY(!second.view().automaticElsewhere);
        QVERIFY(second.view().automaticSummaryVisible);
        second.poll("A B");
        QCOMPARE(second.bridge.enabledSerials(), QStringList{"B"});
    }

private:
    QTemporaryDir m_runtime;
};

QTEST_GUILESS_MAIN(DevicePageAutomaticTest)
#include "tst_device_page_automatic.moc"
