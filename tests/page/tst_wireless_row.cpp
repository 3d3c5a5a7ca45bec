// The Wi-Fi cards as the page derives them from the standard server's listing, the remembered
// devices and the app's own requests.
#include "page/WirelessRowModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace cordaway;

namespace {

// Checks how wireless cards are derived, without a bridge or stored settings: a WirelessSources
// value goes into wirelessRows and the rows that come back are compared with what is expected. The
// table test builds its sources through sourcesOf and holds the one resulting card against an
// ExpectedCard. Other tests fill the sources by hand to check which addresses get a card and in
// what order. The last one passes such rows to WirelessRowModel and checks that an update touches
// just what changed. The port variable set in initTestCase stays set for the whole run, and one
// expected card shows its value.
const QString phone = QStringLiteral("192.168.1.20:5555");
using Step = WirelessAttempt::Step;

// One device as the page may know it. Every member has an initialiser, so a row names only what
// it sets.
struct KnownWireless {
    // The two models hang on their neighbours: sourcesOf reads listedModel while adding the
    // listing entry, so it has no effect when listedState is empty, and rememberedModel has none
    // when remembered is false.
    std::optional<UsbState> listedState{};
    std::optional<QString> listedModel{};
    bool remembered = false;
    std::optional<QString> rememberedModel{};
    std::optional<WirelessAttempt> attempt{};
    bool actionsEnabled = true;
};

// Members a row leaves out are compared too: a row without canForget demands a card that cannot be
// forgotten. Designated initialisers have to follow the order of declaration, so moving a member
// here means reordering the rows below.
struct ExpectedCard {
    QString name{};
    QString stateKey{};
    QString stateValue{};
    ColourRole::Value colourRole{};
    QString stateIcon{};
    bool busy = false;
    bool connected = false;
    bool canConnect = false;
    bool canDisconnect = false;
    bool canForget = false;
    bool disconnecting = false;
};

// Leaves inUsbCards empty, so the device is not held back as one shown elsewhere. The table test
// expects exactly one card, which is why its rows set a listed state, remembered, or both.
WirelessSources sourcesOf(const KnownWireless& known) {
    WirelessSources sources;
    if (known.listedState) {
        sources.listed.append({phone, *known.listedState, known.listedModel});
    }
    if (known.remembered) {
        sources.remembered.append(
            {phone, known.rememberedModel, std::nullopt, QDateTime::currentDateTimeUtc(), {}});
    }
    if (known.attempt) {
        sources.attempts.insert(phone, *known.attempt);
    }
    sources.actionsEnabled = known.actionsEnabled;
    return sources;
}

RememberedDevice remembered(const QString& address) {
    return {address, std::nullopt, std::nullopt, QDateTime::currentDateTimeUtc(), {}};
}

// Keeps the order of the rows, so comparing the result checks the sorting along with the
// membership.
QStringList keys(const QList<WirelessRow>& rows) {
    QStringList list;
    for (const WirelessRow& row : rows) {
        list.append(row.key);
    }
    return list;
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace that holds
// the two types. The test table stores them as column values.
Q_DECLARE_METATYPE(KnownWireless)
Q_DECLARE_METATYPE(ExpectedCard)

class WirelessRowTest : public QObject {
    Q_OBJECT

private slots:
    // The window of a user whose port variable adb refuses.
    void initTestCase() { qputenv("ANDROID_ADB_SERVER_PORT", "5038x"); }

    void cardFollowsListingMemoryAndRequests_data() {
        QTest::addColumn<KnownWireless>("known");
        QTest::addColumn<ExpectedCard>("expected");
        // Pairs the failed step with its reason. The other attempts in the table are built from a
        // step alone.
        const auto failed = [](ConnectIssue issue) { return WirelessAttempt{Step::failed, issue}; };

        // Nothing is remembered here: a ready entry in the listing is enough for a connected card.
        QTest::newRow("connected by another tool, model from the listing")
            << KnownWireless{.listedState = UsbState::ready, .listedModel = "Pixel 7"}
            << ExpectedCard{.name = "Pixel 7",
                            .stateKey = "wifiStillConnected",
                            .colourRole = ColourRole::Success,
                            .stateIcon = "wifi",
                            .connected = true,
                            .canDisconnect = true};
        // Second choice for the name: with no model in the listing, the remembered one is used
        // before the address.
        QTest::newRow("listed without a model, remembered with one")
            << KnownWireless{.listedState = UsbState::ready,
                             .remembered = true,
                             .rememberedModel = "Pixel 6a"}
            << ExpectedCard{.name = "Pixel 6a",
                            .stateKey = "wifiStillConnected",
                            .colourRole = ColourRole::Success,
                            .stateIcon = "wifi",
                            .connected = true,
                            .canDisconnect = true};
        QTest::newRow("the listing's model wins over the remembered one")
            << KnownWireless{.listedState = UsbState::ready,
                             .listedModel = "Pixel 7",
                             .remembered = true,
                             .rememberedModel = "Pixel 6a"}
            << ExpectedCard{.name = "Pixel 7",
                            .stateKey = "wifiStillConnected",
                            .colourRole = ColourRole::Success,
                            .stateIcon = "wifi",
                            .connected = true,
                            .canDisconnect = true};
        // The server still holds an entry that cannot be used, so the card offers both ways out:
        // connecting again and disconnecting. It does not count as connected.
        QTest::newRow("unauthorized, no model: the address names it")
            << KnownWireless{.listedState = UsbState::unauthorized}
            << ExpectedCard{.name = phone,
                            .stateKey = "wifiUnauthorized",
                            .colourRole = ColourRole::Error,
                            .stateIcon = "lock",
                            .canConnect = true,
                            .canDisconnect = true};
        // Remembered, yet canForget stays false, because the server lists the device. Compare the
        // next row, where the same memory without a listing allows it.
        QTest::newRow("offline") << KnownWireless{.listedState = UsbState::offline,
                                                  .remembered = true}
                                 << ExpectedCard{.name = phone,
                                                 .stateKey = "wifiOffline",
                                                 .colourRole = ColourRole::Error,
                                                 .stateIcon = "wifi_off",
                                                 .canConnect = true,
                                                 .canDisconnect = true};
        QTest::newRow("remembered, not listed")
            << KnownWireless{.remembered = true, .rememberedModel = "Pixel 6a"}
            << ExpectedCard{.name = "Pixel 6a",
                            .stateKey = "wifiNotConnected",
                            .colourRole = ColourRole::Muted,
                            .stateIcon = "wifi_off",
                            .canConnect = true,
                            .canForget = true};
        // While a connect is under way all three buttons are off, Forget included, although the
        // device is remembered and not listed.
        QTest::newRow("connecting")
            << KnownWireless{.remembered = true, .attempt = WirelessAttempt{Step::connecting}}
            << ExpectedCard{.name = phone,
                            .stateKey = "wifiConnecting",
                            .colourRole = ColourRole::Primary,
                            .stateIcon = "sync",
                            .busy = true};
        // The state key comes from the issue, unreachable giving wifiUnreachable, and the card is
        // no longer busy, so Connect and Forget are back.
        QTest::newRow("a failed connect says why")
            << KnownWireless{.remembered = true, .attempt = failed(ConnectIssue::unreachable)}
            << ExpectedCard{.name = phone,
                            .stateKey = "wifiUnreachable",
                            .colourRole = ColourRole::Error,
                            .stateIcon = "error",
                            .canConnect = true,
                            .canForget = true};
        // This step carries no issue, so the card shows one fixed key instead of a reason.
        QTest::newRow("the single try at start failed")
            << KnownWireless{.remembered = true, .attempt = WirelessAttempt{Step::quietFailed}}
            << ExpectedCard{.name = phone,
                            .stateKey = "wifiRestarted",
                            .colourRole = ColourRole::Error,
                            .stateIcon = "error",
                            .canConnect = true,
                            .canForget = true};
        // The failed attempt is still in the sources; the ready listing outranks it, and the
        // time-out leaves no trace on the card.
        QTest::newRow("a failure is over once the server lists it")
            << KnownWireless{.listedState = UsbState::ready,
                             .remembered = true,
                             .attempt = failed(ConnectIssue::timedOut)}
            << ExpectedCard{.name = phone,
                            .stateKey = "wifiStillConnected",
                            .colourRole = ColourRole::Success,
                            .stateIcon = "wifi",
                            .connected = true,
                            .canDisconnect = true};
        // The one row with a stateValue. It relies on initTestCase having put 5038x into the
        // environment.
        QTest::newRow("a connect refused for the port variable names its value")
            << KnownWireless{.remembered = true, .attempt = failed(ConnectIssue::invalidServerPort)}
            << ExpectedCard{.name = phone,
                            .stateKey = "invalidServerPort",
                            .stateValue = "5038x",
                            .colourRole = ColourRole::Error,
                            .stateIcon = "error",
                            .canConnect = true,
                            .canForget = true};
        // The connection is still listed, so connected stays true next to busy. The disconnecting
        // flag tells this apart from a connect under way, which is busy as well.
        QTest::newRow("disconnecting says so; Disconnect stays, not pressable")
            << KnownWireless{.listedState = UsbState::ready,
                             .attempt = WirelessAttempt{Step::disconnecting}}
            << ExpectedCard{.name = phone,
                            .stateKey = "wifiDisconnecting",
                            .colourRole = ColourRole::Primary,
                            .stateIcon = "sync",
                            .busy = true,
                            .connected = true,
                            .disconnecting = true};
        // Here the attempt outranks the ready listing, the reverse of a failed connect: the
        // failure concerns the very connection that is listed.
        QTest::newRow("a failed disconnect says so; Disconnect works again")
            << KnownWireless{.listedState = UsbState::ready,
                             .attempt = WirelessAttempt{Step::disconnectFailed}}
            << ExpectedCard{.name = phone,
                            .stateKey = "wifiDisconnectFailed",
                            .colourRole = ColourRole::Error,
                            .stateIcon = "error",
                            .connected = true,
                            .canDisconnect = true};
        // The attempt is still in the sources but has no listed connection to speak of, so the
        // card reads as if there had been no attempt.
        QTest::newRow("a failed disconnect is over once the server no longer lists it")
            << KnownWireless{.remembered = true, .attempt = WirelessAttempt{Step::disconnectFailed}}
            << ExpectedCard{.name = phone,
                            .stateKey = "wifiNotConnected",
                            .colourRole = ColourRole::Muted,
                            .stateIcon = "wifi_off",
                            .canConnect = true,
                            .canForget = true};
        // Only the buttons go: key, colour and icon match the remembered, unlisted card above.
        QTest::newRow("no buttons while the page closes")
            << KnownWireless{.remembered = true, .actionsEnabled = false}
            << ExpectedCard{.name = phone,
                            .stateKey = "wifiNotConnected",
                            .colourRole = ColourRole::Muted,
                            .stateIcon = "wifi_off"};
    }

    void cardFollowsListingMemoryAndRequests() {
        QFETCH(KnownWireless, known);
        QFETCH(ExpectedCard, expected);
        const QList<WirelessRow> rows = wirelessRows(sourcesOf(known));
        // Has to come before first(), which needs a non-empty list. A failed QCOMPARE returns from
        // the test function.
        QCOMPARE(rows.size(), 1);
        const WirelessRow& row = rows.first();
        QCOMPARE(row.key, phone);
        QCOMPARE(row.address, phone);
        QCOMPARE(row.name, expected.name);
        QCOMPARE(row.stateKey, expected.stateKey);
        // Qt treats a null and an empty string as equal, so rows without a value pass with either.
        QCOMPARE(row.stateValue, expected.stateValue);
        QCOMPARE(row.colourRole, expected.colourRole);
        QCOMPARE(row.stateIcon, expected.stateIcon);
        QCOMPARE(row.busy, expected.busy);
        QCOMPARE(row.connected, expected.connected);
        QCOMPARE(row.canConnect, expected.canConnect);
        QCOMPARE(row.canDisconnect, expected.canDisconnect);
        QCOMPARE(row.canForget, expected.canForget);
        QCOMPARE(row.disconnecting, expected.disconnecting);
    }

    // One card per address, numbers ordered as numbers; a device shown in its USB card is not
    // shown again, listed or remembered.
    void sectionHoldsEachDeviceOnce() {
        WirelessSources sources;
        sources.listed = {{"192.168.1.10:5555", UsbState::ready, "Pixel 7"},
                          {"192.168.1.9:5555", UsbState::offline},
                          {"10.0.0.5:5555", UsbState::ready}};
        sources.remembered = {remembered("192.168.1.9:5555"), remembered("pixel.local:5555"),
                              remembered("10.0.0.6:5555"), remembered("192.168.1.10:40000")};
        sources.inUsbCards = {"10.0.0.5:5555", "10.0.0.6:5555"};
        QCOMPARE(keys(wirelessRows(sources)),
                 QStringList({"192.168.1.9:5555", "192.168.1.10:5555", "192.168.1.10:40000",
                              "pixel.local:5555"}));
    }

    void twentyDevices() {
        WirelessSources sources;
        for (int host = 1; host <= 20; ++host) {
            sources.listed.append({QStringLiteral("10.0.0.%1:5555").arg(host), UsbState::ready});
        }
        const QList<WirelessRow> rows = wirelessRows(sources);
        QCOMPARE(rows.size(), 20);
        QCOMPARE(rows.first().key, QStringLiteral("10.0.0.1:5555"));
        QCOMPARE(rows.last().key, QStringLiteral("10.0.0.20:5555"));
        QVERIFY(
            std::all_of(rows.begin(), rows.end(), [](const auto& row) { return row.connected; }));
    }

    // A poll that changes one card, adds one and drops one leaves the other cards' rows, and so
    // their delegates and focus, where they were.
    void cardsKeepTheirIdentity() {
        WirelessRowModel model;
        // Follows the model's signals during both updates and reports a broken row protocol as a
        // test failure. Declared after the model, so it is destroyed first.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        WirelessSources sources;
        sources.listed = {{"10.0.0.1:5555", UsbState::ready},
                          {"10.0.0.2:5555", UsbState::ready},
                          {"10.0.0.3:5555", UsbState::ready}};
        // Fills the empty model before the counter below is connected, so that just the second
        // update is counted.
        model.update(wirelessRows(sources));
        // A persistent index moves with its row when rows are inserted or removed around it, and
        // becomes invalid if the row is removed or the model is reset.
        const QPersistentModelIndex third(model.index(2));
        int removed = 0;
        connect(&model, &QAbstractItemModel::rowsRemoved, this, [&] { ++removed; });
        sources.listed = {{"10.0.0.0:5555", UsbState::ready},
                          {"10.0.0.2:5555", UsbState::offline},
                          {"10.0.0.3:5555", UsbState::ready}};
        model.update(wirelessRows(sources));
        // Removing all three rows in one block would also count as one removal, so this check
        // needs the next one.
        QCOMPARE(removed, 1);
        QCOMPARE(third.row(), 2);
        QCOMPARE(model.data(model.index(1), WirelessRowModel::StateKeyRole).toString(),
                 QStringLiteral("wifiOffline"));
        QCOMPARE(model.data(model.index(0), WirelessRowModel::NameRole).toString(),
                 QStringLiteral("10.0.0.0:5555"));
        // However the model got there, its rows must equal a fresh derivation from the same
        // sources.
        QCOMPARE(model.rows(), wirelessRows(sources));
    }
};

// A core application is enough, as no widget or window is created. The moc include is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(WirelessRowTest)
#include "tst_wireless_row.moc"
