/*
 * Checks how deviceRow turns one device's inventory listing and its record from the last batch
 * into the row shown on the page. The first test builds both inputs from a KnownDevice and
 * compares the result with an ExpectedRow; the second keeps an enabled record fixed and varies its
 * wireless link and the cable. Qt Test calls each _data method first and then runs the method of
 * the same name once per data row. Either input can be absent, which is passed to deviceRow as a
 * null pointer.
 */
#include "DeviceListing.h"

#include "page/DeviceRow.h"

#include <QTest>

using namespace cordaway;

// The macro specialises a template and so has to stand at global scope. The type needs it to be
// used as a test data column.
Q_DECLARE_METATYPE(cordaway::WirelessLink)
using namespace cordaway::testing;

namespace {

// What the page knows of one device: the inventory's listing (none when unplugged) and the last
// batch's record of it (none when it was never in one). Every member has an initialiser, so a row
// names only what it sets.
struct KnownDevice {
    // Also decides whether a listing exists at all: when it is empty, no UsbDevice is built and
    // attachedModel is never read.
    std::optional<UsbState> attachedState{};
    std::optional<QString> attachedModel{};
    // Plays the same part for the record: without a phase no DeviceResult is built, and
    // recordModel and recordAddress are ignored.
    std::optional<Phase> recordPhase{};
    std::optional<QString> recordModel{};
    std::optional<QString> recordAddress{};
    // Goes straight to deviceRow as its last argument. The queued and working rows turn it off and
    // expect a disabled check box.
    bool editable = true;
};

// The row the page derives from it.
struct ExpectedRow {
    DeviceStatus::Value status{};
    ColourRole::Value colourRole{};
    // The catalogue key of the status line: a failure's issue, else the status's own name.
    QString statusKey{};
    // Left out of a row, it is a null QString, which compares equal to an empty one, so such a row
    // expects no name.
    QString name{};
    QString address{};
    // Expected only for a device whose record says enabled but holds no address; a queued or
    // failed record without one does not set it.
    bool missingAddress = false;
    // True only in rows where the device is attached, ready and editable; losing any one of the
    // three is enough to expect false.
    bool checkEnabled = false;
};

} // namespace

// Both types live in the unnamed namespace, yet the macro must stay outside it; their names are
// still visible here in the same file.
Q_DECLARE_METATYPE(KnownDevice)
Q_DECLARE_METATYPE(ExpectedRow)

class DeviceRowTest : public QObject {
    Q_OBJECT

private slots:
    void rowFollowsDeviceAndRecord_data() {
        QTest::addColumn<KnownDevice>("known");
        QTest::addColumn<ExpectedRow>("expected");

        QTest::newRow("ready, no record")
            << KnownDevice{.attachedState = UsbState::ready, .attachedModel = "Pixel_7"}
            << ExpectedRow{.status = DeviceStatus::Ready,
                           .colourRole = ColourRole::Muted,
                           .statusKey = "ready",
                           .name = "Pixel_7",
                           .checkEnabled = true};
        // KnownDevice is editable by default, so the disabled check box expected here comes from
        // the USB state alone.
        QTest::newRow("unauthorized, no record")
            << KnownDevice{.attachedState = UsbState::unauthorized}
            << ExpectedRow{.status = DeviceStatus::Unauthorized,
                           .colourRole = ColourRole::Muted,
                           .statusKey = "unauthorized"};
        QTest::newRow("offline, no record") << KnownDevice{.attachedState = UsbState::offline}
                                            << ExpectedRow{.status = DeviceStatus::Offline,
                                                           .colourRole = ColourRole::Muted,
                                                           .statusKey = "offline"};
        // The cable state is ready, but the record's phase takes over the status.
        QTest::newRow("queued") << KnownDevice{.attachedState = UsbState::ready,
                                               .recordPhase = Phase::queued,
                                               .editable = false}
                                << ExpectedRow{.status = DeviceStatus::Queued,
                                               .colourRole = ColourRole::Muted,
                                               .statusKey = "queued"};
        QTest::newRow("working") << KnownDevice{.attachedState = UsbState::ready,
                                                .recordPhase = Phase::working,
                                                .editable = false}
                                 << ExpectedRow{.status = DeviceStatus::Working,
                                                .colourRole = ColourRole::Primary,
                                                .statusKey = "working"};
        QTest::newRow("enabled with an address") << KnownDevice{.attachedState = UsbState::ready,
                                                                .recordPhase = Phase::enabled,
                                                                .recordAddress = "10.0.0.4:5555"}
                                                 << ExpectedRow{.status = DeviceStatus::Enabled,
                                                                .colourRole = ColourRole::Success,
                                                                .statusKey = "enabled",
                                                                .address = "10.0.0.4:5555",
                                                                .checkEnabled = true};
        QTest::newRow("enabled without an address")
            << KnownDevice{.attachedState = UsbState::ready, .recordPhase = Phase::enabled}
            << ExpectedRow{.status = DeviceStatus::Enabled,
                           .colourRole = ColourRole::Success,
                           .statusKey = "enabled",
                           .missingAddress = true,
                           .checkEnabled = true};
        // The test body gives a failed record the issue timedOut, so the key is that issue's name
        // while the status itself stays Failed.
        QTest::newRow("failed") << KnownDevice{.attachedState = UsbState::ready,
                                               .recordPhase = Phase::failed}
                                << ExpectedRow{.status = DeviceStatus::Failed,
                                               .colourRole = ColourRole::Error,
                                               .statusKey = "timedOut",
                                               .checkEnabled = true};
        // The record loses its say over status and address, but not over the name: the listing has
        // no model here, so Pixel_7 still comes from the record.
        QTest::newRow("attached but offline ignores its record")
            << KnownDevice{.attachedState = UsbState::offline,
                           .recordPhase = Phase::enabled,
                           .recordModel = "Pixel_7",
                           .recordAddress = "10.0.0.4:5555"}
            << ExpectedRow{.status = DeviceStatus::Offline,
                           .colourRole = ColourRole::Muted,
                           .statusKey = "offline",
                           .name = "Pixel_7"};
        // With no listing, deviceRow gets a null device. Status, name and address all come from
        // the record, and the check box is off although editable is true.
        QTest::newRow("unplugged keeps its record")
            << KnownDevice{.recordPhase = Phase::enabled,
                           .recordModel = "Pixel_7",
                           .recordAddress = "10.0.0.4:5555"}
            << ExpectedRow{.status = DeviceStatus::Enabled,
                           .colourRole = ColourRole::Success,
                           .statusKey = "enabled",
                           .name = "Pixel_7",
                           .address = "10.0.0.4:5555"};
        // Both sources have a model and they differ, so the result shows which one is taken. The
        // record has no address, hence missingAddress.
        QTest::newRow("the inventory's name wins over the record's")
            << KnownDevice{.attachedState = UsbState::ready,
                           .attachedModel = "Pixel_8",
                           .recordPhase = Phase::enabled,
                           .recordModel = "Pixel_7"}
            << ExpectedRow{.status = DeviceStatus::Enabled,
                           .colourRole = ColourRole::Success,
                           .statusKey = "enabled",
                           .name = "Pixel_8",
                           .missingAddress = true,
                           .checkEnabled = true};
    }

    void rowFollowsDeviceAndRecord() {
        QFETCH(KnownDevice, known);
        QFETCH(ExpectedRow, expected);

        // The optionals own the objects whose addresses go to deviceRow below, so they have to
        // live until that call is done.
        std::optional<UsbDevice> attached;
        if (known.attachedState) {
            attached = usbDevice("S1", *known.attachedState, known.attachedModel);
        }
        std::optional<DeviceResult> record;
        if (known.recordPhase) {
            // The record's own device is ready in every row, whatever the listing says, so an
            // offline or unauthorized status can only come from the listing. The last value is the
            // wireless link, left empty to keep Wi-Fi out of this test.
            record = DeviceResult{known.recordAddress,
                                  usbDevice("S1", UsbState::ready, known.recordModel), std::nullopt,
                                  *known.recordPhase, std::nullopt};
            if (*known.recordPhase == Phase::failed) {
                record->issue = AdbIssue::timedOut;
            }
        }
        const QString key = keyOf("S1");
        // An empty optional becomes a null pointer. The fourth argument is fixed at true here and
        // at false in the Wi-Fi test, so no data row varies it.
        const DeviceRow row = deviceRow(key, attached ? &*attached : nullptr,
                                        record ? &*record : nullptr, true, known.editable);

        QCOMPARE(row.key, key);
        QCOMPARE(row.serial, QStringLiteral("S1"));
        // Being attached means being listed, not being usable: the offline and unauthorized rows
        // expect true as well.
        QCOMPARE(row.attached, attached.has_value());
        QCOMPARE(row.status, expected.status);
        QCOMPARE(row.colourRole, expected.colourRole);
        QCOMPARE(row.name, expected.name);
        QCOMPARE(row.address, expected.address);
        QCOMPARE(row.missingAddress, expected.missingAddress);
        QCOMPARE(row.checkEnabled, expected.checkEnabled);
        QCOMPARE(row.statusKey, expected.statusKey);
    }

    // After the switch the row adds the Wi-Fi connection: its status (a catalogue key) and the
    // one action that fits. A failed connect takes the status line, in the error colour.
    void wirelessLinkShowsOnTheRow_data() {
        // Values streamed into a row must follow the order and types of these columns; Qt Test
        // checks the type of each. A plain string literal is taken as a QString.
        QTest::addColumn<WirelessLink>("link");
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QString>("wirelessStatus");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("canConnect");
        QTest::addColumn<bool>("canDisconnect");
        QTest::addColumn<DeviceStatus::Value>("status");
        QTest::addColumn<QString>("statusKey");
        QTest::addColumn<ColourRole::Value>("colourRole");
        // The issue defaults to none, so only the rows for a failed connect name one.
        const auto link = [](WirelessState state, std::optional<ConnectIssue> issue = {}) {
            return WirelessLink{state, issue, 1};
        };
        // Fills the last three columns. Its argument, the row with the first six values, is
        // evaluated before the call, so the order still matches the columns.
        const auto enabled = [](QTestData& row) -> QTestData& {
            return row << DeviceStatus::Enabled << "enabled" << ColourRole::Success;
        };
        // Does the same for a failed connect, where the key differs with each issue and so is
        // passed in.
        const auto connectFailed = [](QTestData& row, const char* key) -> QTestData& {
            return row << DeviceStatus::ConnectFailed << key << ColourRole::Error;
        };
        // Waiting is not yet busy, and neither action is offered. The word queued belongs to the
        // Wi-Fi status here; the main status stays Enabled.
        enabled(QTest::newRow("waiting in the connect queue")
                << link(WirelessState::waiting) << true << "queued" << false << false << false);
        enabled(QTest::newRow("connecting") << link(WirelessState::connecting) << true
                                            << "wifiConnecting" << true << false << false);
        enabled(QTest::newRow("connected, cable in") << link(WirelessState::connected) << true
                                                     << "wifiConnected" << false << false << true);
        // Same link state as the row before, but without the cable: only the text changes, and
        // disconnecting stays possible.
        enabled(QTest::newRow("connected, unplugged")
                << link(WirelessState::connected) << false << "wifiStillConnected" << false << false
                << true);
        // The failure is told in the status line, so the Wi-Fi status is expected empty and the
        // message does not appear twice. Connecting again is offered.
        connectFailed(QTest::newRow("unreachable")
                          << link(WirelessState::notConnected, ConnectIssue::unreachable) << true
                          << "" << false << true << false,
                      "wifiUnreachable");
        connectFailed(QTest::newRow("not allowed on the device, unplugged")
                          << link(WirelessState::notConnected, ConnectIssue::unauthorized) << false
                          << "" << false << true << false,
                      "wifiUnauthorized");
        connectFailed(QTest::newRow("no standard server")
                          << link(WirelessState::notConnected, ConnectIssue::serverUnavailable)
                          << true << "" << false << true << false,
                      "serverUnavailable");
        // The state is the same as in the failed rows; only the lack of an issue makes it a plain
        // disconnect, which leaves the main status Enabled.
        enabled(QTest::newRow("disconnected by the user")
                << link(WirelessState::notConnected) << true << "wifiDisconnected" << false << true
                << false);
        enabled(QTest::newRow("lost, unplugged") << link(WirelessState::lost) << false
                                                 << "wifiConnectionLost" << false << true << false);
    }

    void wirelessLinkShowsOnTheRow() {
        QFETCH(WirelessLink, link);
        QFETCH(bool, attached);
        const UsbDevice device = usbDevice("S1");
        // Phase and address are the same for every data row, so differences between the results
        // stem from the link and the cable alone.
        const DeviceResult record{QStringLiteral("10.0.0.4:5555"), device, std::nullopt,
                                  Phase::enabled, link};
        // Unplugging drops only the listing; the record still carries its own device, as after a
        // real switch to Wi-Fi.
        const DeviceRow row =
            deviceRow(keyOf("S1"), attached ? &device : nullptr, &record, false, true);
        QCOMPARE(row.address, QStringLiteral("10.0.0.4:5555"));
        // QTEST compares with the column of the given name, so the expected values need no QFETCH.
        // A misspelt name fails at run time, not when compiling.
        QTEST(row.status, "status");
        QTEST(row.statusKey, "statusKey");
        QTEST(row.colourRole, "colourRole");
        QTEST(row.wirelessStatus, "wirelessStatus");
        QTEST(row.wirelessBusy, "busy");
        QTEST(row.canConnect, "canConnect");
        QTEST(row.canDisconnect, "canDisconnect");
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(DeviceRowTest)
#include "tst_device_row.moc"
