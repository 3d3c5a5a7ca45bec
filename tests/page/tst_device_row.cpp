#include "DeviceListing.h"
#include "OptionalText.h"
#include "ScriptedBridge.h"

#include "page/DeviceRow.h"

#include <QMetaEnum>
#include <QTest>

using namespace cordaway;

Q_DECLARE_METATYPE(cordaway::WirelessLink)
using namespace cordaway::testing;

namespace {

// The enumerator of that name; none for an empty column.
template <typename Enum> std::optional<Enum> named(const QString& name) {
    bool known = false;
    const int value = QMetaEnum::fromType<Enum>().keyToValue(name.toLatin1().constData(), &known);
    return known ? std::optional(Enum(value)) : std::nullopt;
}

} // namespace

class DeviceRowTest : public QObject {
    Q_OBJECT

private slots:
    void rowFollowsDeviceAndRecord_data() {
        QTest::addColumn<QString>("attachedState");
        QTest::addColumn<QString>("attachedModel");
        QTest::addColumn<QString>("recordPhase");
        QTest::addColumn<QString>("recordModel");
        QTest::addColumn<QString>("recordAddress");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<DeviceStatus::Value>("status");
        QTest::addColumn<ColourRole::Value>("colourRole");
        // The catalogue key of the status line: a failure's issue, else the status's own name.
        QTest::addColumn<QString>("statusKey");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("missingAddress");
        QTest::addColumn<bool>("checkEnabled");

        QTest::newRow("ready, no record")
            << "ready"
            << "Pixel_7"
            << ""
            << ""
            << "" << true << DeviceStatus::Ready << ColourRole::Muted << "ready"
            << "Pixel_7"
            << "" << false << true;
        QTest::newRow("unauthorized, no record")
            << "unauthorized"
            << ""
            << ""
            << ""
            << "" << true << DeviceStatus::Unauthorized << ColourRole::Muted << "unauthorized"
            << ""
            << "" << false << false;
        QTest::newRow("offline, no record")
            << "offline"
            << ""
            << ""
            << ""
            << "" << true << DeviceStatus::Offline << ColourRole::Muted << "offline"
            << ""
            << "" << false << false;
        QTest::newRow("queued") << "ready"
                                << ""
                                << "queued"
                                << ""
                                << "" << false << DeviceStatus::Queued << ColourRole::Muted
                                << "queued"
                                << ""
                                << "" << false << false;
        QTest::newRow("working") << "ready"
                                 << ""
                                 << "working"
                                 << ""
                                 << "" << false << DeviceStatus::Working << ColourRole::Primary
                                 << "working"
                                 << ""
                                 << "" << false << false;
        QTest::newRow("enabled with an address")
            << "ready"
            << ""
            << "enabled"
            << ""
            << "10.0.0.4:5555" << true << DeviceStatus::Enabled << ColourRole::Success << "enabled"
            << ""
            << "10.0.0.4:5555" << false << true;
        QTest::newRow("enabled without an address")
            << "ready"
            << ""
            << "enabled"
            << ""
            << "" << true << DeviceStatus::Enabled << ColourRole::Success << "enabled"
            << ""
            << "" << true << true;
        QTest::newRow("failed") << "ready"
                                << ""
                                << "failed"
                                << ""
                                << "" << true << DeviceStatus::Failed << ColourRole::Error
                                << "timedOut"
                                << ""
                                << "" << false << true;
        QTest::newRow("attached but offline ignores its record")
            << "offline"
            << ""
            << "enabled"
            << "Pixel_7"
            << "10.0.0.4:5555" << true << DeviceStatus::Offline << ColourRole::Muted << "offline"
            << "Pixel_7"
            << "" << false << false;
        QTest::newRow("unplugged keeps its record")
            << ""
            << ""
            << "enabled"
            << "Pixel_7"
            << "10.0.0.4:5555" << true << DeviceStatus::Enabled << ColourRole::Success << "enabled"
            << "Pixel_7"
            << "10.0.0.4:5555" << false << false;
        QTest::newRow("the inventory's name wins over the record's")
            << "ready"
            << "Pixel_8"
            << "enabled"
            << "Pixel_7"
            << "" << true << DeviceStatus::Enabled << ColourRole::Success << "enabled"
            << "Pixel_8"
            << "" << true << true;
    }

    void rowFollowsDeviceAndRecord() {
        QFETCH(QString, attachedState);
        QFETCH(QString, attachedModel);
        QFETCH(QString, recordPhase);
        QFETCH(QString, recordModel);
        QFETCH(QString, recordAddress);
        QFETCH(bool, editable);

        std::optional<UsbDevice> attached;
        if (const auto state = named<UsbState>(attachedState)) {
            attached = usbDevice("S1", *state, optionalText(attachedModel));
        }
        std::optional<DeviceResult> record;
        if (const auto phase = named<Phase>(recordPhase)) {
            record = DeviceResult{optionalText(recordAddress),
                                  usbDevice("S1", UsbState::ready, optionalText(recordModel)),
                                  std::nullopt, *phase, std::nullopt};
            if (*phase == Phase::failed) {
                record->issue = AdbIssue::timedOut;
            }
        }
        const QString key = keyOf("S1");
        const DeviceRow row = deviceRow(key, attached ? &*attached : nullptr,
                                        record ? &*record : nullptr, true, editable);

        QCOMPARE(row.key, key);
        QCOMPARE(row.serial, QStringLiteral("S1"));
        QCOMPARE(row.attached, attached.has_value());
        QTEST(row.status, "status");
        QTEST(row.colourRole, "colourRole");
        QTEST(row.name, "name");
        QTEST(row.address, "address");
        QTEST(row.missingAddress, "missingAddress");
        QTEST(row.checkEnabled, "checkEnabled");
        QTEST(row.statusKey, "statusKey");
    }

    // After the switch the row adds the Wi-Fi connection: its status (a catalogue key) and the
    // one action that fits.
    void wirelessLinkShowsOnTheRow_data() {
        QTest::addColumn<WirelessLink>("link");
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QString>("wirelessStatus");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("canConnect");
        QTest::addColumn<bool>("canDisconnect");
        const auto link = [](WirelessState state, std::optional<ConnectIssue> issue = {}) {
            return WirelessLink{state, issue, 1};
        };
        QTest::newRow("connecting") << link(WirelessState::connecting) << true << "wifiConnecting"
                                    << true << false << false;
        QTest::newRow("connected, cable in")
            << link(WirelessState::connected) << true << "wifiConnected" << false << false << true;
        QTest::newRow("connected, unplugged") << link(WirelessState::connected) << false
                                              << "wifiStillConnected" << false << false << true;
        QTest::newRow("unreachable") << link(WirelessState::notConnected, ConnectIssue::unreachable)
                                     << true << "wifiUnreachable" << false << true << false;
        QTest::newRow("not allowed on the device")
            << link(WirelessState::notConnected, ConnectIssue::unauthorized) << true
            << "wifiUnauthorized" << false << true << false;
        QTest::newRow("no standard server")
            << link(WirelessState::notConnected, ConnectIssue::serverUnavailable) << true
            << "serverUnavailable" << false << true << false;
        QTest::newRow("disconnected by the user")
            << link(WirelessState::notConnected) << true << "" << false << true << false;
        QTest::newRow("lost, unplugged")
            << link(WirelessState::lost) << false << "wifiConnectionLost" << false << true << false;
    }

    void wirelessLinkShowsOnTheRow() {
        QFETCH(WirelessLink, link);
        QFETCH(bool, attached);
        const UsbDevice device = usbDevice("S1");
        const DeviceResult record{QStringLiteral("10.0.0.4:5555"), device, std::nullopt,
                                  Phase::enabled, link};
        const DeviceRow row =
            deviceRow(keyOf("S1"), attached ? &device : nullptr, &record, false, true);
        // The switch's own result stays as it was.
        QCOMPARE(row.status, DeviceStatus::Enabled);
        QCOMPARE(row.address, QStringLiteral("10.0.0.4:5555"));
        QTEST(row.wirelessStatus, "wirelessStatus");
        QTEST(row.wirelessBusy, "busy");
        QTEST(row.canConnect, "canConnect");
        QTEST(row.canDisconnect, "canDisconnect");
    }
};

QTEST_GUILESS_MAIN(DeviceRowTest)
#include "tst_device_row.moc"
