// The catalogue a locale gets, and the texts it answers.
#include "l10n/AppLocalizationsLookup.h"
#include "l10n/CatalogueLoader.h"
#include "l10n/MessageKeys.h"

#include <QFile>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QTest>

using namespace cordaway;

namespace {

const QString fixtures = QStringLiteral(CORDAWAY_L10N_FIXTURES);

// Calls a key's property or method through the meta-object, as the screens do.
QString answerThroughMetaObject(const AppLocalizations& texts, const MessageKeyInfo& info) {
    if (info.parameters.isEmpty()) {
        return texts.property(info.name.data()).toString();
    }
    const QMetaObject* meta = texts.metaObject();
    for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        if (method.name() != info.name.data()) {
            continue;
        }
        QByteArrayList expectedNames;
        for (const QLatin1String parameter : info.parameters) {
            expectedNames.append(QByteArray(parameter.data(), parameter.size()));
        }
        if (method.parameterNames() != expectedNames) {
            return QStringLiteral("<parameters %1>").arg(method.methodSignature());
        }
        QString answer;
        const QString text = QStringLiteral("Pixel");
        const bool invoked =
            method.parameterType(0) == QMetaType::QString
                ? method.invoke(const_cast<AppLocalizations*>(&texts),
                                Q_RETURN_ARG(QString, answer), Q_ARG(QString, text))
            : info.parameters.size() == 1
                ? method.invoke(const_cast<AppLocalizations*>(&texts),
                                Q_RETURN_ARG(QString, answer), Q_ARG(int, 3))
                : method.invoke(const_cast<AppLocalizations*>(&texts),
                                Q_RETURN_ARG(QString, answer), Q_ARG(int, 2), Q_ARG(int, 3));
        return invoked ? answer : QString();
    }
    return {};
}

} // namespace

class AppLocalizationsTest : public QObject {
    Q_OBJECT
private slots:
    void rightToLeftTextsStartRightToLeft() {
        const QChar mark(0x200F);
        // Urdu writes "USB devices" with the Latin word first; Arabic begins in Arabic.
        const auto urdu = lookupAppLocalizations(QStringLiteral("ur"));
        QVERIFY(urdu->devices().startsWith(mark));
        QVERIFY(urdu->deviceSelection(QStringLiteral("Pixel 7")).isRightToLeft());
        const auto arabic = lookupAppLocalizations(QStringLiteral("ar"));
        QVERIFY(arabic->appTitle().isRightToLeft());
        QVERIFY(!arabic->appTitle().startsWith(mark));
        QVERIFY(!lookupAppLocalizations(QStringLiteral("en"))->devices().contains(mark));
    }

    void lookup_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("localeName");

        QTest::newRow("es_US") << "es_US"
                               << "es_US";
        QTest::newRow("es-US tag") << "es-US"
                                   << "es_US";
        QTest::newRow("es_MX") << "es_MX"
                               << "es";
        QTest::newRow("es_419") << "es_419"
                                << "es";
        QTest::newRow("es-419 tag") << "es-419"
                                    << "es";
        QTest::newRow("es") << "es"
                            << "es";
        QTest::newRow("fr_CA") << "fr_CA"
                               << "fr_CA";
        QTest::newRow("fr_BE") << "fr_BE"
                               << "fr";
        QTest::newRow("pt_BR") << "pt_BR"
                               << "pt_BR";
        QTest::newRow("pt_PT") << "pt_PT"
                               << "pt";
        QTest::newRow("pt") << "pt"
                            << "pt";
        QTest::newRow("zh_HK") << "zh_HK"
                               << "zh_HK";
        QTest::newRow("zh_Hant_HK") << "zh_Hant_HK"
                                    << "zh_HK";
        QTest::newRow("zh_TW") << "zh_TW"
                               << "zh_TW";
        QTest::newRow("zh_Hant_TW") << "zh_Hant_TW"
                                    << "zh_TW";
        // Unlike the system-language rule, the script alone chooses nothing here.
        QTest::newRow("zh_Hant") << "zh_Hant"
                                 << "zh";
        QTest::newRow("zh_MO") << "zh_MO"
                               << "zh";
        QTest::newRow("zh_CN") << "zh_CN"
                               << "zh";
        QTest::newRow("zh") << "zh"
                            << "zh";
        QTest::newRow("iw") << "iw"
                            << "he";
        QTest::newRow("in") << "in"
                            << "id";
        QTest::newRow("mo") << "mo"
                            << "ro";
        QTest::newRow("nb") << "nb"
                            << "nb";
        QTest::newRow("no") << "no"
                            << "no";
        QTest::newRow("en_GB") << "en_GB"
                               << "en";
        QTest::newRow("ps_AF") << "ps_AF"
                               << "ps";
        QTest::newRow("fil") << "fil"
                             << "fil";
        QTest::newRow("posix name") << "de_DE.UTF-8"
                                    << "de";
    }

    void lookup() {
        QFETCH(QString, locale);
        QFETCH(QString, localeName);
        QVERIFY(isSupported(locale));
        QCOMPARE(lookupAppLocalizations(locale)->localeName(), localeName);
    }

    void unsupportedLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("nn") << "nn";
        QTest::newRow("made up") << "xx_YY";
        QTest::newRow("empty") << "";
        QTest::newRow("posix C") << "C";
    }

    void unsupportedLanguage() {
        QFETCH(QString, locale);
        QVERIFY(!isSupported(locale));
        try {
            lookupAppLocalizations(locale);
            QFAIL("no error for an unsupported locale");
        } catch (const UnsupportedLocaleError& error) {
            const QString message = QString::fromStdString(error.what());
            const QString start =
                QStringLiteral(
                    "AppLocalizations.delegate failed to load unsupported locale \"%1\". ")
                    .arg(locale);
            QVERIFY2(message.startsWith(start), qPrintable(message));
            QVERIFY(message.size() > start.size());
        }
    }

    // Every key is reachable by name with its parameters, and non-empty, in every locale.
    void everyLocaleAnswersEveryKey() {
        for (const SupportedLocale& locale : supportedLocales()) {
            const std::unique_ptr<AppLocalizations> texts =
                lookupAppLocalizations(locale.localeName());
            QCOMPARE(texts->localeName(), locale.localeName());
            for (const MessageKeyInfo& info : messageKeys()) {
                const QString answer = answerThroughMetaObject(*texts, info);
                QVERIFY2(!answer.trimmed().isEmpty() && !answer.startsWith(u"<parameters"),
                         qPrintable(locale.localeName() + u' ' + info.name + u' ' + answer));
            }
        }
    }

    void englishTexts() {
        const std::unique_ptr<AppLocalizations> english =
            lookupAppLocalizations(QStringLiteral("en"));
        QCOMPARE(english->selectionCount(0), u"No devices selected");
        QCOMPARE(english->selectionCount(1), u"1 device selected");
        QCOMPARE(english->selectionCount(2), u"2 devices selected");
        QCOMPARE(english->macMenuQuit(english->appTitle()), u"Quit Cordaway");
        QCOMPARE(english->enabledSummary(3, 4), u"Wireless debugging enabled on 3 of 4 devices");
        QCOMPARE(english->batchProgress(-1, 1000000), u"-1 of 1000000 finished");
        // Both apostrophes are kept as written.
        QCOMPARE(english->linkOpenFailed(), u"Couldn't open the link.");
        QCOMPARE(english->rejected(),
                 u"Couldn\u2019t enable wireless debugging. Make sure USB debugging is on.");
        QCOMPARE(english->serverUnavailable(), u"Can\u2019t connect to ADB. Try again.");
        QVERIFY(english->usbAccess().startsWith(u"Can\u2019t access"));
        QVERIFY(english->missingAddress().contains(u"device\u2019s"));
    }

    // A device's name is untrusted text: it is inserted as it is, never read for placeholders.
    void parametersAreInsertedVerbatim() {
        const std::unique_ptr<AppLocalizations> english =
            lookupAppLocalizations(QStringLiteral("en"));
        QCOMPARE(english->deviceSelection(QStringLiteral("{deviceName} <b>{count}</b>")),
                 u"Select {deviceName} <b>{count}</b>");
        QCOMPARE(english->linkQrCode(QString()), u"QR code for ");
    }

    // On Linux adb comes from a package or an SDK: a missing adb says so, by its key and by
    // name, as the window looks it up.
    void missingAdbTakesTheLinuxAdvice() {
        const std::unique_ptr<AppLocalizations> english =
            lookupAppLocalizations(QStringLiteral("en"));
        QCOMPARE(english->missingAdb(), english->missingAdbLinux());
        QCOMPARE(english->text(QStringLiteral("missingAdb")), english->missingAdbLinux());
        QVERIFY(english->missingAdb().contains(u"Install the adb package"));
    }

    void textByName() {
        const std::unique_ptr<AppLocalizations> english =
            lookupAppLocalizations(QStringLiteral("en"));
        QCOMPARE(english->text(QStringLiteral("macMenuCopy")), english->macMenuCopy());
        QCOMPARE(english->text(QStringLiteral("appTitle")), u"Cordaway");
        QVERIFY(english->text(QStringLiteral("macMenuQuit")).isNull());
        QVERIFY(english->text(QStringLiteral("selectionCount")).isNull());
        QVERIFY(english->text(QStringLiteral("noSuchKey")).isNull());
    }

    void translatedTexts_data() {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");

        QTest::newRow("ja 0") << "ja" << 0 << "デバイスが選択されていません";
        QTest::newRow("ja 1") << "ja" << 1 << "1 台のデバイスを選択中";
        QTest::newRow("ru 0") << "ru" << 0 << "Устройства не выбраны";
        QTest::newRow("ru 21") << "ru" << 21 << "Выбрано 21 устройство";
        QTest::newRow("ru 3") << "ru" << 3 << "Выбрано 3 устройства";
        QTest::newRow("ru 5") << "ru" << 5 << "Выбрано 5 устройств";
        QTest::newRow("ar 1") << "ar" << 1 << "حُدِّد جهاز واحد";
        QTest::newRow("ar 2") << "ar" << 2 << "حُدِّد جهازان";
        // Digits are ASCII in every language.
        QTest::newRow("ar 3") << "ar" << 3 << "حُدِّدت 3 أجهزة";
        QTest::newRow("ar 11") << "ar" << 11 << "حُدِّد 11 جهازًا";
        QTest::newRow("ar 100") << "ar" << 100 << "حُدِّد 100 جهاز";
        // A digit that is part of the translation stays as written.
        QTest::newRow("ps 1") << "ps" << 1 << "۱ وسیله ټاکل شوې";
    }

    void translatedTexts() {
        QFETCH(QString, localeName);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(lookupAppLocalizations(localeName, fixtures)->selectionCount(count), expected);
    }

    void parametersArePlacedByName() {
        QCOMPARE(lookupAppLocalizations(QStringLiteral("ja"), fixtures)->batchProgress(2, 5),
                 u"5 台中 2 台が完了");
    }

    void regionalTextsLayerOverTheirLanguage() {
        const auto hongKong = lookupAppLocalizations(QStringLiteral("zh_HK"), fixtures);
        QCOMPARE(hongKong->appTitle(), u"zh_HK appTitle");
        QCOMPARE(hongKong->macMenuRedo(), u"zh macMenuRedo");
        QCOMPARE(hongKong->macMenuMinimize(), u"zh macMenuMinimize");
        const auto taiwan = lookupAppLocalizations(QStringLiteral("zh_TW"), fixtures);
        QCOMPARE(taiwan->macMenuRedo(), u"zh macMenuRedo");
        QCOMPARE(taiwan->macMenuMinimize(), u"zh_TW macMenuMinimize");
        // A key the language lacks is English rather than empty.
        QCOMPARE(taiwan->retry(), u"Retry");
    }

    void brokenCatalogueFileIsAnError_data() {
        QTest::addColumn<QByteArray>("contents"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("{\"retry\": ");
        QTest::newRow("not an object") << QByteArray("[\"retry\"]");
        QTest::newRow("text is a number") << QByteArray("{\"retry\": 1}");
        QTest::newRow("plural lacks other")
            << QByteArray("{\"selectionCount\": {\"zero\": \"none\"}}");
    }

    void brokenCatalogueFileIsAnError() {
        QFETCH(QByteArray, contents);
        QTemporaryDir directory;
        QVERIFY(QFile::copy(fixtures + QStringLiteral("/en.json"),
                            directory.filePath(QStringLiteral("en.json"))));
        if (!contents.isEmpty()) {
            QFile file(directory.filePath(QStringLiteral("de.json")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        QVERIFY_THROWS_EXCEPTION(CatalogueDataError,
                                 lookupAppLocalizations(QStringLiteral("de"), directory.path()));
    }
};

QTEST_GUILESS_MAIN(AppLocalizationsTest)
#include "tst_app_localizations.moc"
