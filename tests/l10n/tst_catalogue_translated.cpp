// Every locale's texts are translated, apart from the entries the allow-list gives a reason for
// (a word that is the same in the language, a brand). Fails while translations are missing.
#include "CatalogueCheck.h"

#include "l10n/SupportedLocale.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>

using namespace cordaway;
using namespace cordaway::testing;

Q_DECLARE_METATYPE(cordaway::SupportedLocale)

namespace {

// {"de": {"macMenuZoom": "the German menu says Zoom too"}, …}
QJsonObject allowList() {
    QFile file(QStringLiteral(CORDAWAY_UNTRANSLATED_ALLOWED));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("Cannot read %s", CORDAWAY_UNTRANSLATED_ALLOWED);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qFatal("%s is not a JSON object: %s", CORDAWAY_UNTRANSLATED_ALLOWED,
               qPrintable(error.errorString()));
    }
    return document.object();
}

} // namespace

class CatalogueTranslatedTest : public QObject {
    Q_OBJECT
private slots:
    void allowListNamesLocales() {
        QStringList unknown;
        const QJsonObject allowed = allowList();
        for (auto entry = allowed.begin(); entry != allowed.end(); ++entry) {
            const bool known = std::any_of(
                supportedLocales().begin(), supportedLocales().end(),
                [&](const SupportedLocale& locale) { return locale.localeName() == entry.key(); });
            if (!known || !entry.value().isObject()) {
                unknown.append(entry.key());
            }
        }
        QVERIFY2(unknown.isEmpty(),
                 qPrintable(QStringLiteral("not a locale with reasons: ") + unknown.join(u", ")));
    }

    void localeIsTranslated_data() {
        QTest::addColumn<SupportedLocale>("locale");
        for (const SupportedLocale& locale : supportedLocales()) {
            if (locale.language != u"en") {
                QTest::newRow(qPrintable(locale.localeName())) << locale;
            }
        }
    }

    void localeIsTranslated() {
        QFETCH(SupportedLocale, locale);
        const QJsonObject allowed = allowList().value(locale.localeName()).toObject();
        const QStringList untranslated =
            checkLocaleFile(QStringLiteral(CORDAWAY_CATALOGUE_DIR), locale).untranslatedKeys;
        QStringList missing;
        for (const QString& key : untranslated) {
            if (!allowed.contains(key)) {
                missing.append(key);
            }
        }
        // An allowance for a text that has since been translated would hide a later regression.
        QStringList stale;
        for (auto entry = allowed.begin(); entry != allowed.end(); ++entry) {
            if (!untranslated.contains(entry.key())) {
                stale.append(entry.key());
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 untranslated: %2")
                                                   .arg(missing.size())
                                                   .arg(missing.join(u", "))));
        QVERIFY2(stale.isEmpty(),
                 qPrintable(QStringLiteral("allowed but not untranslated, remove: ") +
                            stale.join(u", ")));
    }
};

QTEST_GUILESS_MAIN(CatalogueTranslatedTest)
#include "tst_catalogue_translated.moc"
