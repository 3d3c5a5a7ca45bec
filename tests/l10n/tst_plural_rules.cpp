// Which form of a plural message a count takes, with each language's CLDR rules.
#include "l10n/PluralRules.h"

#include <QMetaEnum>
#include <QTest>

using namespace cordaway;

namespace {

using enum PluralForm;

const QList<PluralForm> english{zero, one, other};
const QList<PluralForm> japanese{zero, other};
const QList<PluralForm> arabic{zero, one, two, few, many, other};
const QList<PluralForm> russian{zero, one, few, many, other};
const QList<PluralForm> latvian{zero, one, other};
const QList<PluralForm> hebrew{zero, one, two, other};
const QList<PluralForm> slovenian{zero, one, two, few, other};

} // namespace

class PluralRulesTest : public QObject {
    Q_OBJECT
private slots:
    void formFor_data() {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QList<PluralForm>>("available");
        QTest::addColumn<int>("count");
        QTest::addColumn<PluralForm>("expected");

        QTest::newRow("en 0") << "en" << english << 0 << zero;
        QTest::newRow("en 1") << "en" << english << 1 << one;
        QTest::newRow("en 2") << "en" << english << 2 << other;
        QTest::newRow("en 21") << "en" << english << 21 << other;
        // Japanese rules know only "other"; 0 still says that nothing is selected.
        QTest::newRow("ja 0") << "ja" << japanese << 0 << zero;
        QTest::newRow("ja 1") << "ja" << japanese << 1 << other;
        QTest::newRow("ar 0") << "ar" << arabic << 0 << zero;
        QTest::newRow("ar 1") << "ar" << arabic << 1 << one;
        QTest::newRow("ar 2") << "ar" << arabic << 2 << two;
        QTest::newRow("ar 3") << "ar" << arabic << 3 << few;
        QTest::newRow("ar 10") << "ar" << arabic << 10 << few;
        QTest::newRow("ar 11") << "ar" << arabic << 11 << many;
        QTest::newRow("ar 99") << "ar" << arabic << 99 << many;
        QTest::newRow("ar 100") << "ar" << arabic << 100 << other;
        QTest::newRow("ar 103") << "ar" << arabic << 103 << few;
        QTest::newRow("ru 0 though its rules say many") << "ru" << russian << 0 << zero;
        QTest::newRow("ru 1") << "ru" << russian << 1 << one;
        QTest::newRow("ru 2") << "ru" << russian << 2 << few;
        QTest::newRow("ru 5") << "ru" << russian << 5 << many;
        QTest::newRow("ru 11") << "ru" << russian << 11 << many;
        QTest::newRow("ru 21") << "ru" << russian << 21 << one;
        QTest::newRow("ru 22") << "ru" << russian << 22 << few;
        QTest::newRow("ru 21 without a one form")
            << "ru" << QList<PluralForm>{zero, few, many, other} << 21 << other;
        QTest::newRow("ru 5 without a many form")
            << "ru" << QList<PluralForm>{zero, one, few, other} << 5 << other;
        QTest::newRow("lv 0") << "lv" << latvian << 0 << zero;
        QTest::newRow("lv 1") << "lv" << latvian << 1 << one;
        QTest::newRow("lv 2") << "lv" << latvian << 2 << other;
        // Latvian rules put these in "zero"; ten selected devices are not "none selected".
        QTest::newRow("lv 10") << "lv" << latvian << 10 << other;
        QTest::newRow("lv 11") << "lv" << latvian << 11 << other;
        QTest::newRow("lv 30") << "lv" << latvian << 30 << other;
        QTest::newRow("lv 21") << "lv" << latvian << 21 << one;
        QTest::newRow("he 1") << "he" << hebrew << 1 << one;
        QTest::newRow("he 2") << "he" << hebrew << 2 << two;
        QTest::newRow("he 3") << "he" << hebrew << 3 << other;
        QTest::newRow("he 20") << "he" << hebrew << 20 << other;
        QTest::newRow("he 2 without a two form")
            << "he" << QList<PluralForm>{zero, one, other} << 2 << other;
        QTest::newRow("sl 1") << "sl" << slovenian << 1 << one;
        QTest::newRow("sl 2") << "sl" << slovenian << 2 << two;
        QTest::newRow("sl 3") << "sl" << slovenian << 3 << few;
        QTest::newRow("sl 5") << "sl" << slovenian << 5 << other;
        QTest::newRow("sl 101") << "sl" << slovenian << 101 << one;
        QTest::newRow("sl 102") << "sl" << slovenian << 102 << two;
        QTest::newRow("sl 104") << "sl" << slovenian << 104 << few;
        QTest::newRow("sl 102 without a two form")
            << "sl" << QList<PluralForm>{zero, one, few, other} << 102 << few;
        QTest::newRow("regional locale uses its language's rules")
            << "pt_BR" << english << 1 << one;
    }

    void formFor() {
        QFETCH(QString, localeName);
        QFETCH(QList<PluralForm>, available);
        QFETCH(int, count);
        QFETCH(PluralForm, expected);
        QCOMPARE(PluralRules(localeName).formFor(count, available), expected);
    }

    void categories_data() {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QList<PluralForm>>("expected");
        QTest::newRow("ja") << "ja" << QList<PluralForm>{other};
        QTest::newRow("he") << "he" << QList<PluralForm>{one, two, other};
        QTest::newRow("cy") << "cy" << QList<PluralForm>{zero, one, two, few, many, other};
    }

    void categories() {
        QFETCH(QString, localeName);
        QFETCH(QList<PluralForm>, expected);
        QList<PluralForm> categories = PluralRules(localeName).categories();
        std::sort(categories.begin(), categories.end());
        QCOMPARE(categories, expected);
    }

    // A catalogue file names its forms; only a form's own name is one.
    void formsAreFoundByTheirNamesOnly() {
        const QMetaEnum forms = QMetaEnum::fromType<PluralForm>();
        for (int index = 0; index < forms.keyCount(); ++index) {
            const auto form = PluralForm(forms.value(index));
            const std::optional<PluralForm> found = pluralFormNamed(QString(pluralFormName(form)));
            QVERIFY2(found, forms.key(index));
            QCOMPARE(*found, form);
        }
        for (const char* name : {"", "One", "several", "cordaway::plural_form::one"}) {
            QVERIFY2(!pluralFormNamed(QString::fromLatin1(name)), name);
        }
    }
};

QTEST_GUILESS_MAIN(PluralRulesTest)
#include "tst_plural_rules.moc"
