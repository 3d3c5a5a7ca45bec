// The status lines of a device card cross into the screens as catalogue keys; each one the row
// derivation can produce must be a key whose text every locale shows.
#include "l10n/AppLocalizationsLookup.h"
#include "page/DeviceRow.h"

#include <QMetaEnum>
#include <QSet>
#include <QTest>

#include <memory>
#include <vector>

using namespace cordaway;

namespace {

template <typename Enum> QList<Enum> allValues() {
    const QMetaEnum values = QMetaEnum::fromType<Enum>();
    QList<Enum> all;
    for (int index = 0; index < values.keyCount(); ++index) {
        all.append(Enum(values.value(index)));
    }
    return all;
}

// None, then every value.
template <typename Enum> QList<std::optional<Enum>> noneOrAnyValue() {
    QList<std::optional<Enum>> all{std::nullopt};
    for (const Enum value : allValues<Enum>()) {
        all.append(value);
    }
    return all;
}

// Every result a device can have: each phase, a failure with each of its issues, and an enabled
// device with each Wi-Fi state and issue (or none).
QList<DeviceResult> everyResult(const UsbDevice& device) {
    QList<DeviceResult> results;
    const std::optional<QString> address = QStringLiteral("10.0.0.4:5555");
    for (const Phase phase : allValues<Phase>()) {
        if (phase == Phase::failed) {
            for (const AdbIssue issue : allValues<AdbIssue>()) {
                results.append({std::nullopt, device, issue, phase, std::nullopt});
            }
            continue;
        }
        results.append({address, device, std::nullopt, phase, std::nullopt});
    }
    for (const WirelessState state : allValues<WirelessState>()) {
        for (const std::optional<ConnectIssue> issue : noneOrAnyValue<ConnectIssue>()) {
            results.append(
                {address, device, std::nullopt, Phase::enabled, WirelessLink{state, issue, 1}});
        }
    }
    return results;
}

// Every key a card's status line or Wi-Fi line can hold, from the rows of every attached state
// and result, with the device attached and unplugged.
QSet<QString> everyStatusKey() {
    QSet<QString> keys;
    const auto add = [&keys](const DeviceRow& row) {
        keys.insert(row.statusKey);
        // An empty Wi-Fi line is not shown.
        if (!row.wirelessStatus.isEmpty()) {
            keys.insert(row.wirelessStatus);
        }
    };
    for (const UsbState state : allValues<UsbState>()) {
        const UsbDevice device{
            QStringLiteral("S1"), std::nullopt, QStringLiteral("1-1"), 1, state, nullptr};
        const QString key = device.key();
        add(deviceRow(key, &device, nullptr, false, true));
        for (const DeviceResult& result : everyResult(device)) {
            add(deviceRow(key, &device, &result, false, true));
            add(deviceRow(key, nullptr, &result, false, true));
        }
    }
    return keys;
}

} // namespace

class StatusKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        for (const SupportedLocale& locale : supportedLocales()) {
            m_catalogues.push_back(lookupAppLocalizations(locale.localeName()));
        }
    }

    void everyStatusKeyHasTextInEveryLocale_data() {
        QTest::addColumn<QString>("key");
        QStringList keys = everyStatusKey().values();
        QVERIFY(!keys.isEmpty());
        keys.sort();
        for (const QString& key : std::as_const(keys)) {
            QTest::newRow(qPrintable(key)) << key;
        }
    }

    void everyStatusKeyHasTextInEveryLocale() {
        QFETCH(QString, key);
        // The screens look a status up with text(), which knows only keys without parameters.
        const std::optional<MessageKey> found = messageKeyNamed(key);
        QVERIFY2(found, "not a catalogue key");
        QVERIFY2(messageKeyInfo(*found).parameters.isEmpty(), "a key that takes parameters");
        for (const auto& texts : m_catalogues) {
            QVERIFY2(!texts->text(key).trimmed().isEmpty(), qPrintable(texts->localeName()));
        }
    }

private:
    std::vector<std::unique_ptr<AppLocalizations>> m_catalogues;
};

QTEST_GUILESS_MAIN(StatusKeysTest)
#include "tst_status_keys.moc"
