// Which supported locale a saved tag or the system's preferred languages lead to.
#include "l10n/LocaleResolution.h"

#include <QTest>

#include <algorithm>

using namespace cordaway;

class LocaleResolutionTest : public QObject {
    Q_OBJECT
private slots:
    void supportedLocalesAreTheCatalogueOrder() {
        const QList<SupportedLocale>& locales = supportedLocales();
        QCOMPARE(locales.size(), 82);
        QStringList names;
        QStringList regional;
        for (const SupportedLocale& locale : locales) {
            names.append(locale.localeName());
            if (!locale.region.isEmpty()) {
                regional.append(locale.localeName());
            }
        }
        // Alphabetical by name puts each regional variant right after its language.
        QVERIFY(std::is_sorted(names.begin(), names.end()));
        QVERIFY(std::adjacent_find(names.begin(), names.end()) == names.end());
        QCOMPARE(regional, QStringList({"es_US", "fr_CA", "pt_BR", "zh_HK", "zh_TW"}));
        QCOMPARE(names.first(), u"af");
        QCOMPARE(names.last(), u"zu");
    }

    void tagAndLocaleName() {
        const SupportedLocale brazil{QStringLiteral("pt"), QStringLiteral("BR")};
        QCOMPARE(brazil.tag(), u"pt-BR");
        QCOMPARE(brazil.localeName(), u"pt_BR");
        const SupportedLocale filipino{QStringLiteral("fil"), {}};
        QCOMPARE(filipino.tag(), u"fil");
        QCOMPARE(filipino.localeName(), u"fil");
    }

    void localeFromTag_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("expected"); // locale name, or "" for none

        QTest::newRow("language") << "de"
                                  << "de";
        QTest::newRow("regional") << "pt-BR"
                                  << "pt_BR";
        QTest::newRow("chinese taiwan") << "zh-TW"
                                        << "zh_TW";
        QTest::newRow("three letters") << "fil"
                                       << "fil";
        QTest::newRow("letter case differs") << "fr-ca"
                                             << "";
        QTest::newRow("locale name is not a tag") << "pt_BR"
                                                  << "";
        QTest::newRow("unsupported region") << "es-MX"
                                            << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("unknown") << "xx"
                                 << "";
    }

    void localeFromTag() {
        QFETCH(QString, tag);
        QFETCH(QString, expected);
        const std::optional<SupportedLocale> locale = cordaway::localeFromTag(tag);
        QCOMPARE(locale ? locale->localeName() : QString(), expected);
    }

    void noTagIsNoLocale() { QCOMPARE(cordaway::localeFromTag(std::nullopt), std::nullopt); }

    void resolveSystemLocale_data() {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("expected");

        QTest::newRow("first language wins over a later exact match")
            << QStringList{"de-AT", "fr-CA"} << "de";
        QTest::newRow("pt-PT") << QStringList{"pt-PT"} << "pt";
        QTest::newRow("pt-BR") << QStringList{"pt-BR"} << "pt_BR";
        QTest::newRow("es-MX") << QStringList{"es-MX"} << "es";
        QTest::newRow("es-US") << QStringList{"es-US"} << "es_US";
        QTest::newRow("es-419") << QStringList{"es-419"} << "es";
        QTest::newRow("nb-NO") << QStringList{"nb-NO"} << "nb";
        QTest::newRow("no") << QStringList{"no"} << "no";
        QTest::newRow("nn is not supported") << QStringList{"nn-NO", "nb"} << "nb";
        QTest::newRow("unsupported languages are skipped") << QStringList{"xx", "fr-CA"} << "fr_CA";
        QTest::newRow("all unsupported") << QStringList{"qq", "xz-XZ"} << "en";
        QTest::newRow("empty list") << QStringList{} << "en";
        QTest::newRow("posix C") << QStringList{"C"} << "en";
        QTest::newRow("deprecated iw") << QStringList{"iw"} << "he";
        QTest::newRow("deprecated in") << QStringList{"in-ID"} << "id";
        QTest::newRow("deprecated mo") << QStringList{"mo"} << "ro";
        QTest::newRow("deprecated tl") << QStringList{"tl"} << "fil";
        QTest::newRow("script of other languages ignored") << QStringList{"uz-Cyrl"} << "uz";
        QTest::newRow("Cyrillic Serbian") << QStringList{"sr-Cyrl-RS"} << "sr";
        // The catalogue's Serbian is Cyrillic: a Latin-script reader goes on to the next choice.
        QTest::newRow("Latin Serbian falls through") << QStringList{"sr-Latn-RS", "hr"} << "hr";
        QTest::newRow("sh falls through") << QStringList{"sh", "bs"} << "bs";
        QTest::newRow("sh alone") << QStringList{"sh"} << "en";
        QTest::newRow("unicode extension") << QStringList{"fr-CA-u-ca-gregory"} << "fr_CA";
        QTest::newRow("zh-Hant-TW") << QStringList{"zh-Hant-TW"} << "zh_TW";
        QTest::newRow("zh-Hans-TW") << QStringList{"zh-Hans-TW"} << "zh";
        QTest::newRow("zh-Hans-HK") << QStringList{"zh-Hans-HK"} << "zh";
        QTest::newRow("zh-Hant-HK") << QStringList{"zh-Hant-HK"} << "zh_HK";
        QTest::newRow("zh-MO") << QStringList{"zh-MO"} << "zh_HK";
        QTest::newRow("zh-HK") << QStringList{"zh-HK"} << "zh_HK";
        QTest::newRow("zh-TW") << QStringList{"zh-TW"} << "zh_TW";
        QTest::newRow("zh-Hant") << QStringList{"zh-Hant"} << "zh_TW";
        QTest::newRow("zh-Hant-SG") << QStringList{"zh-Hant-SG"} << "zh_TW";
        QTest::newRow("zh-SG") << QStringList{"zh-SG"} << "zh";
        QTest::newRow("zh-CN") << QStringList{"zh-CN"} << "zh";
        QTest::newRow("zh") << QStringList{"zh"} << "zh";
        QTest::newRow("chinese ends the search") << QStringList{"zh-SG", "fr-CA"} << "zh";
        QTest::newRow("deprecated cmn") << QStringList{"cmn-Hant-TW"} << "zh_TW";
    }

    void resolveSystemLocale() {
        QFETCH(QStringList, preferred);
        QFETCH(QString, expected);
        QCOMPARE(cordaway::resolveSystemLocale(preferred, supportedLocales()).localeName(),
                 expected);
    }

    void noListIsEnglish() {
        QCOMPARE(cordaway::resolveSystemLocale(std::nullopt, supportedLocales()).localeName(),
                 u"en");
    }

    // The toolkit also passes a chosen locale through the rule; it must come back unchanged.
    void eachSupportedLocaleResolvesToItself() {
        for (const SupportedLocale& locale : supportedLocales()) {
            QCOMPARE(cordaway::resolveSystemLocale(QStringList{locale.tag()}, {locale}), locale);
        }
    }

    void regionsCompareInCanonicalForm() {
        const QList<SupportedLocale> supported{{QStringLiteral("my"), QStringLiteral("MM")},
                                               {QStringLiteral("en"), {}}};
        QCOMPARE(cordaway::resolveSystemLocale(QStringList{"my-BU"}, supported).localeName(),
                 u"my_MM");
    }
};

QTEST_GUILESS_MAIN(LocaleResolutionTest)
#include "tst_locale_resolution.moc"
