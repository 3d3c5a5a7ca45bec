// The status lines of a device card and of a Wi-Fi card cross into the screens as catalogue
// keys, with the value of the one parameter of those that take one; each one the row derivations
// can produce must be a key whose text every locale shows.
#include "l10n/AppLocalizationsLookup.h"
#include "page/DeviceRow.h"
#include "page/WirelessRow.h"

#include <QMetaEnum>
#include <QSet>
#include <QTest>

#include <memory>
#include <set>
#include <utility>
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
// device with each Wi-Fi state and issue (or none), after a failed disconnect or not.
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
            for (const bool disconnectFailed : {false, true}) {
                results.append({address, device, std::nullopt, Phase::enabled,
                                WirelessLink{state, issue, 1, disconnectFailed}});
            }
        }
    }
    return results;
}

// A Wi-Fi card for each listed state (or none, remembered) under each request of the app's: in
// flight, failed with each issue, or none.
QList<WirelessRow> everyWirelessRow() {
    using Step = WirelessAttempt::Step;
    QList<std::optional<WirelessAttempt>> attempts = {
        std::nullopt, WirelessAttempt{Step::connecting}, WirelessAttempt{Step::disconnecting},
        WirelessAttempt{Step::disconnectFailed}, WirelessAttempt{Step::quietFailed}};
    for (const ConnectIssue issue : allValues<ConnectIssue>()) {
        attempts.append(WirelessAttempt{Step::failed, issue});
    }
    const QString address = QStringLiteral("10.0.0.4:5555");
    QList<WirelessRow> rows;
    for (const std::optional<UsbState> state : noneOrAnyValue<UsbState>()) {
        for (const std::optional<WirelessAttempt>& attempt : attempts) {
            WirelessSources sources;
            if (state) {
                sources.listed.append({address, *state, std::nullopt});
            }
            sources.remembered.append(
                {address, std::nullopt, std::nullopt, QDateTime::currentDateTimeUtc(), {}});
            if (attempt) {
                sources.attempts.insert(address, *attempt);
            }
            rows.append(wirelessRows(sources));
        }
    }
    return rows;
}

// Every key a card's status line or Wi-Fi line can hold, from the rows of every attached state
// and result, with the device attached and unplugged, and every Wi-Fi card's state line: every
// status key, with the value its row gives for the key's parameter (empty for a key without one).
// Each pair is checked, so a row whose value is missing is not hidden by another that has it.
std::set<std::pair<QString, QString>> everyStatusKey() {
    std::set<std::pair<QString, QString>> keys;
    const auto add = [&keys](const DeviceRow& row) {
        keys.insert({row.statusKey, row.statusValue});
        // An empty Wi-Fi line is not shown.
        if (!row.wirelessStatus.isEmpty()) {
            keys.insert({row.wirelessStatus, QString()});
        }
    };
    for (const WirelessRow& row : everyWirelessRow()) {
        keys.insert({row.stateKey, row.stateValue});
    }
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
        // The window of a user whose port variable adb refuses; the row shows its value.
        qputenv("ANDROID_ADB_SERVER_PORT", "abc");
        for (const SupportedLocale& locale : supportedLocales()) {
            m_catalogues.push_back(lookupAppLocalizations(locale.localeName()));
        }
    }

    void everyStatusKeyHasTextInEveryLocale_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const std::set<std::pair<QString, QString>> keys = everyStatusKey();
        QVERIFY(!keys.empty());
        for (const auto& [key, value] : keys) {
            QTest::addRow("%s %s", qPrintable(key), qPrintable(value)) << key << value;
        }
    }

    void everyStatusKeyHasTextInEveryLocale() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The screens look a status up with text(), which knows only keys without parameters,
        // or, with a value, call the key's function with it.
        const std::optional<MessageKey> found = messageKeyNamed(key);
        QVERIFY2(found, "not a catalogue key");
        QCOMPARE(messageKeyInfo(*found).parameters.size(), value.isEmpty() ? 0 : 1);
        for (const auto& texts : m_catalogues) {
            QString shown;
            if (value.isEmpty()) {
                shown = texts->text(key);
            } else {
                QVERIFY(
                    QMetaObject::invokeMethod(texts.get(), qPrintable(key), Qt::DirectConnection,
                                              Q_RETURN_ARG(QString, shown), Q_ARG(QString, value)));
                QVERIFY2(shown.contains(value), qPrintable(texts->localeName()));
            }
            QVERIFY2(!shown.trimmed().isEmpty(), qPrintable(texts->localeName()));
        }
    }

private:
    std::vector<std::unique_ptr<AppLocalizations>> m_catalogues;
};

QTEST_GUILESS_MAIN(StatusKeysTest)
#include "tst_status_keys.moc"
