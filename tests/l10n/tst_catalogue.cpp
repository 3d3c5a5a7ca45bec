// The shape of every locale's catalogue file: keys, texts, placeholders and plural forms.
#include "CatalogueCheck.h"

#include "l10n/SupportedLocale.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace cordaway;
using namespace cordaway::testing;

Q_DECLARE_METATYPE(cordaway::SupportedLocale)

namespace {

const QString catalogueDirectory = QStringLiteral(CORDAWAY_CATALOGUE_DIR);

QJsonObject englishTexts() {
    QFile file(catalogueDirectory + QStringLiteral("/en.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("Cannot read the English catalogue");
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void localeFile_data() {
        QTest::addColumn<SupportedLocale>("locale");
        for (const SupportedLocale& locale : supportedLocales()) {
            QTest::newRow(qPrintable(locale.localeName())) << locale;
        }
    }

    void localeFile() {
        QFETCH(SupportedLocale, locale);
        const LocaleFileCheck check = checkLocaleFile(catalogueDirectory, locale);
        qInfo("%s: %lld untranslated", qPrintable(locale.localeName()),
              static_cast<long long>(check.untranslatedKeys.size()));
        QVERIFY2(check.problems.isEmpty(), qPrintable(check.problems.join(u'\n')));
    }

    void filesAreExactlyTheSupportedLocales() {
        QStringList expected;
        for (const SupportedLocale& locale : supportedLocales()) {
            expected.append(locale.localeName() + QStringLiteral(".json"));
        }
        expected.sort();
        QCOMPARE(QDir(catalogueDirectory).entryList(QDir::Files, QDir::Name), expected);
    }

    void regionalFilesReplaceTheirListedKeys_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("region");
        QTest::addColumn<int>("keyCount");
        QTest::newRow("es_US") << "es"
                               << "US" << 37;
        QTest::newRow("fr_CA") << "fr"
                               << "CA" << 21;
        QTest::newRow("pt_BR") << "pt"
                               << "BR" << 114;
        QTest::newRow("zh_HK") << "zh"
                               << "HK" << 164;
        QTest::newRow("zh_TW") << "zh"
                               << "TW" << 165;
        QTest::newRow("a language has every key") << "de"
                                                  << "" << 167;
    }

    void regionalFilesReplaceTheirListedKeys() {
        QFETCH(QString, language);
        QFETCH(QString, region);
        QFETCH(int, keyCount);
        const QStringList keys = expectedKeys({language, region});
        QCOMPARE(keys.size(), keyCount);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keyCount);
    }

    void crossLocaleFacts() {
        const QStringList problems = checkCrossLocaleFacts(catalogueDirectory);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The check itself: one translator's slip per row, in a copy of the English file.
    void checkFindsFaults_data() {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value"); // undefined removes the key
        QTest::addColumn<QString>("problem");

        const auto forms = [](std::initializer_list<std::pair<const char*, const char*>> texts) {
            QJsonObject object;
            for (const auto& [form, text] : texts) {
                object.insert(QLatin1String(form), QLatin1String(text));
            }
            return QJsonValue(object);
        };
        QTest::newRow("missing key")
            << "de"
            << "retry" << QJsonValue(QJsonValue::Undefined) << "retry is missing";
        QTest::newRow("unknown key") << "de"
                                     << "retryAll" << QJsonValue("x") << "retryAll does not belong";
        QTest::newRow("key not replaced by the variant")
            << "fr_CA"
            << "retry" << QJsonValue("x") << "retry does not belong";
        QTest::newRow("empty text") << "de"
                                    << "retry" << QJsonValue(" ") << "retry is empty";
        QTest::newRow("not text") << "de"
                                  << "retry" << QJsonValue(3) << "retry must be text";
        QTest::newRow("parameter missing") << "de"
                                           << "batchProgress" << QJsonValue("{done} von allen")
                                           << "batchProgress must hold {total} exactly once";
        QTest::newRow("parameter twice") << "de"
                                         << "linkQrCode" << QJsonValue("{linkTitle}: {linkTitle}")
                                         << "linkQrCode must hold {linkTitle} exactly once";
        QTest::newRow("translated placeholder")
            << "de"
            << "deviceSelection" << QJsonValue("{Gerät} auswählen")
            << "deviceSelection has the unknown placeholder {Gerät}";
        QTest::newRow("placeholder in a plain text")
            << "de"
            << "retry" << QJsonValue("{count}") << "retry has the unknown placeholder";
        QTest::newRow("stray brace")
            << "de"
            << "deviceSelection" << QJsonValue("{deviceName} {") << "deviceSelection has a brace";
        QTest::newRow("plural not an object")
            << "de"
            << "selectionCount" << QJsonValue("{count}") << "must be an object";
        QTest::newRow("plural lacks zero")
            << "de"
            << "selectionCount" << forms({{"one", "1"}, {"other", "{count}"}})
            << "selectionCount lacks the zero form";
        QTest::newRow("unknown plural form")
            << "de"
            << "selectionCount"
            << forms({{"zero", "0"}, {"several", "{count}"}, {"other", "{count}"}})
            << "selectionCount.several is not a plural form";
        QTest::newRow("other form without count")
            << "de"
            << "selectionCount" << forms({{"zero", "0"}, {"other", "Geräte"}})
            << "selectionCount.other must hold {count} exactly once";
        QTest::newRow("few form without count")
            << "ru"
            << "selectionCount"
            << forms({{"zero", "0"}, {"few", "x"}, {"many", "{count}"}, {"other", "{count}"}})
            << "selectionCount.few must hold {count}";
        QTest::newRow("one form that 21 also takes")
            << "ru"
            << "selectionCount"
            << forms({{"zero", "0"}, {"one", "one"}, {"few", "{count}"}, {"other", "{count}"}})
            << "selectionCount.one is also shown for 21";
        QTest::newRow("two form that 102 also takes")
            << "sl"
            << "selectionCount" << forms({{"zero", "0"}, {"two", "two"}, {"other", "{count}"}})
            << "selectionCount.two is also shown for 102";
        QTest::newRow("form the language never shows")
            << "ja"
            << "selectionCount" << forms({{"zero", "0"}, {"many", "{count}"}, {"other", "{count}"}})
            << "selectionCount.many is never shown";
    }

    void checkFindsFaults() {
        QFETCH(QString, localeName);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, problem);

        const QJsonObject english = englishTexts();
        const SupportedLocale locale = *std::find_if(
            supportedLocales().begin(), supportedLocales().end(),
            [&](const SupportedLocale& candidate) { return candidate.localeName() == localeName; });
        QJsonObject texts;
        for (const QString& expectedKey : expectedKeys(locale)) {
            texts.insert(expectedKey, english.value(expectedKey));
        }
        if (value.isUndefined()) {
            texts.remove(key);
        } else {
            texts.insert(key, value);
        }

        QTemporaryDir directory;
        writeFile(directory.filePath(QStringLiteral("en.json")), QJsonDocument(english).toJson());
        writeFile(directory.filePath(localeName + QStringLiteral(".json")),
                  QJsonDocument(texts).toJson());
        const QStringList problems = checkLocaleFile(directory.path(), locale).problems;
        const bool found = std::any_of(problems.begin(), problems.end(),
                                       [&](const QString& line) { return line.contains(problem); });
        QVERIFY2(found, qPrintable(problems.join(u'\n')));
    }

    void checkFindsInvalidJson() {
        QTemporaryDir directory;
        QFile::copy(catalogueDirectory + QStringLiteral("/en.json"),
                    directory.filePath(QStringLiteral("en.json")));
        writeFile(directory.filePath(QStringLiteral("de.json")), "{\"retry\": \"Erneut\",}");
        const QStringList problems =
            checkLocaleFile(directory.path(), {QStringLiteral("de"), {}}).problems;
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(u"is not valid JSON"), qPrintable(problems.first()));
    }

    void untranslatedEntriesAreCounted() {
        const QJsonObject english = englishTexts();
        QJsonObject texts = english;
        texts.insert(QStringLiteral("retry"), QStringLiteral("Erneut versuchen"));
        QJsonObject forms = english.value(QLatin1String("selectionCount")).toObject();
        forms.insert(QStringLiteral("zero"), QStringLiteral("Keine Geräte ausgewählt"));
        texts.insert(QStringLiteral("selectionCount"), forms);

        QTemporaryDir directory;
        writeFile(directory.filePath(QStringLiteral("en.json")), QJsonDocument(english).toJson());
        writeFile(directory.filePath(QStringLiteral("de.json")), QJsonDocument(texts).toJson());
        const LocaleFileCheck check = checkLocaleFile(directory.path(), {QStringLiteral("de"), {}});
        QVERIFY2(check.problems.isEmpty(), qPrintable(check.problems.join(u'\n')));
        // A plural message with any English form left counts as untranslated; the companion
        // app's name never does.
        QCOMPARE(check.untranslatedKeys.size(), 165);
        QVERIFY(!check.untranslatedKeys.contains(u"retry"));
        QVERIFY(check.untranslatedKeys.contains(u"selectionCount"));
        QVERIFY(!check.untranslatedKeys.contains(u"shellwick"));
    }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
