// The Wi-Fi section over a scripted bridge and the real QSettings in a folder of the test's own:
// what the standard server lists, what is remembered across a restart, the single tries at start
// and the address field.
#include "EventLoopDrain.h"
#include "ScriptedBridge.h"
#include "TaskRunner.h"

#include "async/WorkQueue.h"
#include "page/WirelessSection.h"
#include "platform/SettingsPreferences.h"

#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// Drives a WirelessSection from outside as the page would: listings and button presses go in, and
// the tests read back the cards, the calls that reached the bridge and what was stored. Requests
// stay open until a test answers them, so states under way can be checked before the answer and
// outcomes after draining the event loop. Devices stored before a Section is built stand for an
// earlier run, and reading them with fresh objects stands for a restart. This fixed time is the
// section's clock and the base for device ages, so limits in days come out exact.
const QDateTime now = QDateTime::fromString(QStringLiteral("2027-01-03T09:00:00Z"), Qt::ISODate);

// The address and the callback are taken by value because the coroutine suspends and must own them
// until the answer comes. The bridge is a reference and has to outlive the task. An empty issue
// means the connect succeeded.
QCoro::Task<void> connectThrough(ScriptedBridge& bridge, QString address,
                                 WirelessSection::Settled settled) {
    const std::optional<ConnectIssue> issue = co_await bridge.connectWireless(address);
    settled(issue);
}

// A section as the page holds it: user connects go through a connect queue to the bridge's
// (held) connect.
struct Section {
    // Member order matters: the section is built with references to the bridge and the preferences
    // and with callbacks into the queue, so it comes after them and is destroyed before them. The
    // started task comes last and is therefore destroyed first, while the section it belongs to
    // still exists.
    ScriptedBridge bridge;
    SettingsPreferences preferences;
    WorkQueue connects{"Connecting over Wi-Fi"};
    WirelessSection section;
    // Empty until start() is called. Afterwards, isReady() tells whether the start, including its
    // single tries, has come to its end.
    std::optional<QCoro::Task<void>> started;

    Section()
        : section(
              bridge, preferences,
              [this](QString address, WirelessSection::Settled settled) {
                  // The job may run after the outer call has returned, so it holds copies of the
                  // address and the callback. It is no coroutine itself: it returns the task of
                  // connectThrough, which keeps copies of its own.
                  connects.add([this, address, settled] {
                      return connectThrough(bridge, address, settled);
                  });
              },
              [this] { return connects.idle(); }, [] { return now; }) {
        // Set before any request can be made, so a connect stays under way until the test calls
        // answerConnect.
        bridge.holdConnects = true;
    }

    // Does not wait for the task to finish, since the tries need a listing that the test supplies
    // later. Draining takes the start as far as it can go without one.
    void start() {
        started.emplace(section.start());
        drainEventLoop();
    }

    // Null when the address has no card. Look the row up again after a change rather than keeping
    // the pointer, as an update may replace the rows.
    const WirelessRow* row(const QString& address) const {
        for (const WirelessRow& row : section.rows()->rows()) {
            if (row.address == address) {
                return &row;
            }
        }
        return nullptr;
    }

    // The placeholder turns a missing card into a readable comparison failure. Tests that use
    // row() directly have no such guard.
    QString state(const QString& address) const {
        const WirelessRow* found = row(address);
        return found ? found->stateKey : QStringLiteral("<no card>");
    }

    QStringList addresses() const {
        QStringList list;
        for (const WirelessRow& row : section.rows()->rows()) {
            list.append(row.address);
        }
        return list;
    }
};

// Call it before start(), because the section under test reads the stored devices while starting.
void storeRemembered(const QList<RememberedDevice>& devices) {
    SettingsPreferences preferences;
    RememberedDevices remembered(preferences);
    runTask(remembered.load());
    for (const RememberedDevice& device : devices) {
        runTask(remembered.remember(device));
    }
}

// Builds new objects, so it sees what the section handed to the settings and not what it merely
// holds in memory.
QList<RememberedDevice> rememberedAfterRestart() {
    SettingsPreferences preferences;
    RememberedDevices remembered(preferences);
    runTask(remembered.load());
    return remembered.devices();
}

// Sets both times to the same moment, for example 2026-12-27 for daysAgo 7. Reset appConnected on
// the result for a device that another tool connected.
RememberedDevice connectedByApp(const QString& address, int daysAgo) {
    const QDateTime when = now.addDays(-daysAgo);
    return {address, std::nullopt, std::nullopt, when, when};
}

} // namespace

class WirelessSectionTest : public QObject {
    Q_OBJECT

private slots:
    // The names and the path have to be set before the first QSettings is created, so that storing
    // goes to the temporary folder. If the folder check fails, Qt Test runs none of the tests.
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("CordawayTest"));
        QCoreApplication::setApplicationName(QStringLiteral("section"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
    }

    // Runs before each test function and each data row, so no remembered device leaks from one
    // case into the next.
    void init() { QSettings().clear(); }

    // Connected before the start (and remembered), by another tool, offline, unauthorized, and a
    // device the page shows in its USB card.
    void sectionShowsWhatTheServerLists() {
        // Thirty days is too old for a try at start, so no request disturbs the states checked
        // below.
        RememberedDevice known = connectedByApp("10.0.0.1:5555", 30);
        known.model = "Pixel 6a";
        storeRemembered({known});
        Section s;
        s.start();
        // Known from storage alone: the card is there before the server has listed anything.
        QCOMPARE(s.state("10.0.0.1:5555"), QStringLiteral("wifiNotConnected"));
        s.section.applyListing({{"10.0.0.1:5555", UsbState::ready},
                                {"10.0.0.2:5555", UsbState::ready, "Pixel 8"},
                                {"10.0.0.3:5555", UsbState::offline},
                                {"10.0.0.4:5555", UsbState::unauthorized},
                                {"10.0.0.5:5555", UsbState::ready}});
        // Arrives after the listing, so the section has to derive its cards again and take the
        // fifth device out.
        s.section.setUsbCardAddresses({"10.0.0.5:5555"});
        drainEventLoop();
        QCOMPARE(s.addresses(),
                 QStringList({"10.0.0.1:5555", "10.0.0.2:5555", "10.0.0.3:5555", "10.0.0.4:5555"}));
        QCOMPARE(s.row("10.0.0.1:5555")->name, QStringLiteral("Pixel 6a"));
        QCOMPARE(s.state("10.0.0.1:5555"), QStringLiteral("wifiStillConnected"));
        QCOMPARE(s.row("10.0.0.2:5555")->name, QStringLiteral("Pixel 8"));
        QCOMPARE(s.state("10.0.0.3:5555"), QStringLiteral("wifiOffline"));
        QCOMPARE(s.state("10.0.0.4:5555"), QStringLiteral("wifiUnauthorized"));
        // The first two devices. The fifth is ready too, but it is shown in its USB card and not
        // counted here.
        QCOMPARE(s.section.connectedCount(), 2);
        // Seen connected: remembered, the one connected by another tool too; not the others.
        QStringList remembered;
        for (const RememberedDevice& device : rememberedAfterRestart()) {
            remembered.append(device.address);
        }
        // The order of storage is not what is tested. The addresses differ in one digit, so a text
        // sort is enough.
        remembered.sort();
        QCOMPARE(remembered, QStringList({"10.0.0.1:5555", "10.0.0.2:5555", "10.0.0.5:5555"}));
        // The device of another tool was not connected by this app.
        for (const RememberedDevice& device : rememberedAfterRestart()) {
            // Being listed does not count as connected by the app: the first device has its time
            // from storage, the other two have none.
            QCOMPARE(device.appConnected.has_value(), device.address == "10.0.0.1:5555");
        }
    }

    void aFailedListingIsNotAskedAboutHere() {
        // The page keeps the last listing when one fails; the section only hears of listings.
        Section s;
        s.start();
        // There is no drain before the check, so the card has to be in place when applyListing
        // returns.
        s.section.applyListing({{"10.0.0.2:5555", UsbState::ready}});
        QCOMPARE(s.addresses(), QStringList{"10.0.0.2:5555"});
    }

    void twentyDevices() {
        Section s;
        s.start();
        QList<WirelessDevice> listed;
        for (int host = 1; host <= 20; ++host) {
            listed.append({QStringLiteral("10.0.0.%1:5555").arg(host), UsbState::ready});
        }
        s.section.applyListing(listed);
        drainEventLoop();
        QCOMPARE(s.section.rows()->rowCount(), 20);
        // One listing leads to twenty devices to store, and none of them may overwrite another.
        QCOMPARE(rememberedAfterRestart().size(), 20);
    }

    // After a restart the remembered devices the server no longer lists can be connected again
    // or forgotten.
    void rememberedDevicesConnectAndForget() {
        // Both are older than a week, so the requests below come from connectAll and not from the
        // start.
        storeRemembered({connectedByApp("10.0.0.1:5555", 30), connectedByApp("10.0.0.2:5555", 40)});
        Section s;
        s.start();
        QVERIFY(s.section.connectAllVisible());
        s.section.connectAll();
        // Both requests are out before either is answered, so the second does not wait for the
        // first.
        QCOMPARE(s.bridge.connectCalls(), QStringList({"10.0.0.1:5555", "10.0.0.2:5555"}));
        QCOMPARE(s.state("10.0.0.1:5555"), QStringLiteral("wifiConnecting"));
        QVERIFY(!s.row("10.0.0.1:5555")->canConnect);
        s.bridge.answerConnect("10.0.0.1:5555");
        s.bridge.answerConnect("10.0.0.2:5555", ConnectIssue::unreachable);
        drainEventLoop();
        QCOMPARE(s.state("10.0.0.2:5555"), QStringLiteral("wifiUnreachable"));
        // One connect succeeded and one failed; a single failed device does not bring the button
        // for all back.
        QVERIFY(!s.section.connectAllVisible());

        s.section.forgetDevice("10.0.0.2:5555");
        drainEventLoop();
        QCOMPARE(s.addresses(), QStringList{"10.0.0.1:5555"});
        QCOMPARE(rememberedAfterRestart().size(), 1);
        // The new connect replaced the stored time: it was thirty days before now and is now
        // itself.
        QCOMPARE(rememberedAfterRestart().first().appConnected, std::optional(now));
    }

    // Under way it says so and a second press sends nothing. Disconnected, or not connected to
    // begin with, the server has no connection now; a failure leaves it listed, says so, and
    // Disconnect works again.
    void disconnectOutcomes_data() {
        // The answer column picks what the bridge is told to reply; the other two describe the
        // card afterwards.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("stillConnected");
        // Remembered, so it stays, not connected.
        QTest::newRow("disconnected") << "disconnected"
                                      << "wifiNotConnected" << false;
        QTest::newRow("was not connected") << "not connected"
                                           << "wifiNotConnected" << false;
        QTest::newRow("failed") << "failed"
                                << "wifiDisconnectFailed" << true;
    }

    void disconnectOutcomes() {
        QFETCH(QString, answer);
        QFETCH(QString, state);
        QFETCH(bool, stillConnected);
        const QString address = QStringLiteral("10.0.0.2:5555");
        Section s;
        s.start();
        // Nothing was stored beforehand. Listing the device as ready makes the section remember
        // it, which is why a card remains after the disconnect.
        s.section.applyListing({{address, UsbState::ready}});
        s.section.disconnectDevice(address);
        QCOMPARE(s.state(address), QStringLiteral("wifiDisconnecting"));
        QVERIFY(s.row(address)->busy);
        QVERIFY(s.row(address)->disconnecting);
        // Sent while the first request is still open, and it must not reach the bridge.
        s.section.disconnectDevice(address);
        QCOMPARE(s.bridge.disconnectCalls(), QStringList{address});

        // A failure and an answer are separate calls on the bridge: only the latter carries a
        // DisconnectOutcome.
        if (answer == u"failed") {
            s.bridge.failDisconnect(address, AdbIssue::timedOut);
        } else {
            s.bridge.answerDisconnect(address, answer == u"disconnected"
                                                   ? DisconnectOutcome::disconnected
                                                   : DisconnectOutcome::notConnected);
        }
        drainEventLoop();
        QCOMPARE(s.state(address), state);
        QVERIFY(!s.row(address)->disconnecting);
        QCOMPARE(s.row(address)->canDisconnect, stillConnected);
        QCOMPARE(s.row(address)->canConnect, !stillConnected);
        // No new listing has come in since the disconnect, so the section itself has to take the
        // connection out of its count once the outcome is known.
        QCOMPARE(s.section.connectedCount(), stillConnected ? 1 : 0);
        // After a failure the press is sent, making two calls. Once disconnected there is nothing
        // to end, so the count stays at one.
        s.section.disconnectDevice(address);
        QCOMPARE(s.bridge.disconnectCalls().size(), stillConnected ? 2 : 1);
    }

    // What a failed disconnect says holds while the server lists the connection, not after.
    void aFailedDisconnectEndsWithItsConnection() {
        const QString address = QStringLiteral("10.0.0.2:5555");
        Section s;
        s.start();
        s.section.applyListing({{address, UsbState::ready}});
        s.section.disconnectDevice(address);
        s.bridge.failDisconnect(address, AdbIssue::timedOut);
        drainEventLoop();
        // A listing that still holds the connection leaves the message alone.
        s.section.applyListing({{address, UsbState::ready}});
        QCOMPARE(s.state(address), QStringLiteral("wifiDisconnectFailed"));
        // The empty listing ends the failure for good: when the address comes back in the next
        // one, it counts as a new connection.
        s.section.applyListing({});
        s.section.applyListing({{address, UsbState::ready}});
        QCOMPARE(s.state(address), QStringLiteral("wifiStillConnected"));
    }

    // Each device this app connected within the last week, one at a time, once, after the
    // connects the user asked for.
    void theSingleTriesAtStart() {
        RememberedDevice byOtherTool = connectedByApp("10.0.0.4:5555", 1);
        byOtherTool.appConnected.reset();
        // Ages in days decide: 1 and 6 are within the week, 8 is not. The fourth device is recent
        // but has no appConnected time. The fifth and sixth would qualify and are ruled out below
        // by a user connect and by the listing, which leaves the first two.
        storeRemembered({connectedByApp("10.0.0.1:5555", 1), connectedByApp("10.0.0.2:5555", 6),
                         connectedByApp("10.0.0.3:5555", 8), byOtherTool,
                         connectedByApp("10.0.0.5:5555", 2), connectedByApp("10.0.0.6:5555", 1)});
        Section s;
        s.start();
        // Nothing before the server has said what it lists; one it lists needs no try.
        QCOMPARE(s.bridge.quietConnectCalls(), QStringList());
        s.section.applyListing({{"10.0.0.6:5555", UsbState::ready}});
        drainEventLoop();
        // The second device has to wait, as the first try is not answered yet.
        QCOMPARE(s.bridge.quietConnectCalls(), QStringList{"10.0.0.1:5555"});
        // The user's own connect comes first.
        s.section.connectDevice("10.0.0.5:5555");
        s.bridge.answerQuietConnect("10.0.0.1:5555", ConnectIssue::unreachable);
        drainEventLoop();
        QCOMPARE(s.state("10.0.0.1:5555"), QStringLiteral("wifiRestarted"));
        QVERIFY(s.row("10.0.0.1:5555")->canConnect);
        // The first try is over, but the user's connect is still held, so the queue is not idle
        // and the next try stays back.
        QCOMPARE(s.bridge.quietConnectCalls(), QStringList{"10.0.0.1:5555"});
        // Empties the connect queue, which lets the second device have its try.
        s.bridge.answerConnect("10.0.0.5:5555");
        drainEventLoop();
        QCOMPARE(s.bridge.quietConnectCalls(), QStringList({"10.0.0.1:5555", "10.0.0.2:5555"}));
        s.bridge.answerQuietConnect("10.0.0.2:5555");
        drainEventLoop();
        // The task ends without a try for the fifth device, which the user has connected in the
        // meantime.
        QVERIFY(s.started->isReady());
        // Still two calls: the failed first device does not get another try.
        QCOMPARE(s.bridge.quietConnectCalls(), QStringList({"10.0.0.1:5555", "10.0.0.2:5555"}));
        // The tries use a bridge call of their own, so this list holds just the user's request.
        QCOMPARE(s.bridge.connectCalls(), QStringList{"10.0.0.5:5555"});
    }

    void noServerEndsTheTries() {
        storeRemembered({connectedByApp("10.0.0.1:5555", 1), connectedByApp("10.0.0.2:5555", 2)});
        Section s;
        s.start();
        // An empty listing is still an answer from the server, so it sets the tries going.
        s.section.applyListing({});
        drainEventLoop();
        s.bridge.answerQuietConnect("10.0.0.1:5555", ConnectIssue::serverUnavailable);
        drainEventLoop();
        QVERIFY(s.started->isReady());
        // Without a server the second device would fare no better, so it is not tried although its
        // age allows it.
        QCOMPARE(s.bridge.quietConnectCalls(), QStringList{"10.0.0.1:5555"});
        // The missing server says nothing about the device, so the card does not show
        // wifiRestarted as it does after an unreachable one.
        QCOMPARE(s.state("10.0.0.1:5555"), QStringLiteral("wifiNotConnected"));
    }

    void addressField_data() {
        QTest::addColumn<QString>("entry");
        // Empty when nothing may be sent.
        QTest::addColumn<QString>("sent");
        QTest::newRow("address and port") << "192.168.1.20:5555"
                                          << "192.168.1.20:5555";
        // An entry without a port gets 5555 appended.
        QTest::newRow("the default port") << "192.168.1.20"
                                          << "192.168.1.20:5555";
        QTest::newRow("host name") << "pixel.local:40123"
                                   << "pixel.local:40123";
        QTest::newRow("spaces around a paste") << " 192.168.1.20 "
                                               << "192.168.1.20:5555";
        QTest::newRow("empty") << ""
                               << "";
        // Ports end at 65535. The entry is refused as a whole rather than sent with the default
        // port.
        QTest::newRow("port out of range") << "192.168.1.20:70000"
                                           << "";
        // The text after the address is not cut off: the semicolon makes the whole entry invalid
        // and nothing is sent.
        QTest::newRow("a second request") << "192.168.1.20;reboot"
                                          << "";
        QTest::newRow("a scheme") << "http://192.168.1.20"
                                  << "";
    }

    void addressField() {
        QFETCH(QString, entry);
        QFETCH(QString, sent);
        Section s;
        s.start();
        s.section.connectAddress(entry);
        drainEventLoop();
        // A refused entry leaves an error key and no call on the bridge, so there is nothing to
        // answer.
        if (sent.isEmpty()) {
            QCOMPARE(s.section.addressErrorKey(), QStringLiteral("wifiAddressInvalid"));
            QCOMPARE(s.bridge.connectCalls(), QStringList());
            return;
        }
        QCOMPARE(s.bridge.connectCalls(), QStringList{sent});
        // The field is busy from the request until its answer, which is still held here.
        QVERIFY(s.section.addressBusy());
        QCOMPARE(s.section.addressErrorKey(), QString());
        s.bridge.answerConnect(sent);
        drainEventLoop();
        QVERIFY(!s.section.addressBusy());
        // Joined the section and remembered as connected by this app.
        s.section.applyListing({{sent, UsbState::ready}});
        QCOMPARE(s.state(sent), QStringLiteral("wifiStillConnected"));
        // value(0) gives an empty device when nothing is stored, so the comparison fails cleanly
        // instead of reading past the end of the list.
        QCOMPARE(rememberedAfterRestart().value(0).address, sent);
        QCOMPARE(rememberedAfterRestart().value(0).appConnected, std::optional(now));
    }

    // A reason with a value carries it to the field; an invalid entry after it has none.
    void aRefusedPortVariableSaysItsValueUnderTheField() {
        qputenv("ANDROID_ADB_SERVER_PORT", "5038x");
        // Also runs when a failed check returns early, so later tests do not see the variable.
        // Declared before the section, it takes effect after the section is gone.
        const auto unset = qScopeGuard([] { qunsetenv("ANDROID_ADB_SERVER_PORT"); });
        Section s;
        s.start();
        s.section.connectAddress("192.168.1.20");
        s.bridge.answerConnect("192.168.1.20:5555", ConnectIssue::invalidServerPort);
        drainEventLoop();
        QCOMPARE(s.section.addressErrorKey(), QStringLiteral("invalidServerPort"));
        QCOMPARE(s.section.addressErrorValue(), QStringLiteral("5038x"));
        // Port 0 is refused at once, without a request or a drain, and the value of the earlier
        // error must not linger beside the new key.
        s.section.connectAddress("192.168.1.20:0");
        QCOMPARE(s.section.addressErrorKey(), QStringLiteral("wifiAddressInvalid"));
        QCOMPARE(s.section.addressErrorValue(), QString());
    }

    void aFailedAddressSaysWhyUnderTheField() {
        Section s;
        s.start();
        s.section.connectAddress("192.168.1.20");
        s.bridge.answerConnect("192.168.1.20:5555", ConnectIssue::unreachable);
        drainEventLoop();
        QCOMPARE(s.section.addressErrorKey(), QStringLiteral("wifiUnreachable"));
        // A typed address that could not be reached gets no card and is not stored; the field is
        // the one place that reports it.
        QCOMPARE(s.addresses(), QStringList());
        QCOMPARE(rememberedAfterRestart().size(), 0);
    }

private:
    // Created with the test object and deleted with it, so the settings files last for the whole
    // run and no longer.
    QTemporaryDir m_folder;
};

// Supplies a core application, whose event loop the drains and tasks depend on, without needing a
// display.
QTEST_GUILESS_MAIN(WirelessSectionTest)
#include "tst_wireless_section.moc"
