// The context-menu labels of selectable texts and the message boxes' close button: Qt's
// translations where Qt has the language, the catalogue's words where it has not, our Pashto ones.
#include "l10n/AppLocalizationsLookup.h"
#include "l10n/SupportedLocale.h"
#include "l10n/ToolkitTexts.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace cordaway;

namespace {

void setLocale(ToolkitTexts& texts, const QString& locale) {
    texts.setLocale(*lookupAppLocalizations(locale));
}

// Copy, cut, paste, select all and close: the labels a screen or a message box shows.
QStringList shownLabels(const ToolkitTexts& texts) {
    return {texts.copy(), texts.cut(), texts.paste(), texts.selectAll(), texts.close()};
}

} // namespace

class ToolkitTextsTest : public QObject {
    Q_OBJECT
private slots:
    void labels_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("expected"); // the shown labels, then the other three

        const QStringList englishOthers{"Look Up", "Search Web", "Share..."};
        const QStringList pashto =
            QStringList{"کاپی", "کم کړئ", "پیټ کړئ", "غوره کړئ", "ډیالوګ تړل"} + englishOthers;
        QTest::newRow("ps") << "ps" << pashto;
        QTest::newRow("ps_AF") << "ps_AF" << pashto;
        QTest::newRow("en") << "en"
                            << QStringList{"Copy", "Cut", "Paste", "Select All", "Close"} +
                                   englishOthers;
        // Qt's own translations, without their keyboard mnemonics.
        QTest::newRow("de") << "de"
                            << QStringList{"Kopieren", "Ausschneiden", "Einfügen",
                                           "Alles auswählen", "Schließen"} +
                                   englishOthers;
        QTest::newRow("ja") << "ja"
                            << QStringList{"コピー", "切り取り", "貼り付け", "すべてを選択",
                                           "閉じる"} +
                                   englishOthers;
        QTest::newRow("zh_HK from Taiwan's")
            << "zh_HK" << QStringList{"複製", "剪下", "貼上", "全部選擇", "關閉"} + englishOthers;
        QTest::newRow("nb, which Qt lacks: the catalogue's words")
            << "nb"
            << QStringList{"Kopier", "Klipp ut", "Lim inn", "Marker alt", "Lukk dialogboksen"} +
                   englishOthers;
        QTest::newRow("sk, whose Qt translation lacks Close")
            << "sk"
            << QStringList{"Kopírovať", "Vystrihnúť", "Vložiť", "Vybrať všetko",
                           "Zavrieť dialógové okno"} +
                   englishOthers;
    }

    void labels() {
        QFETCH(QString, locale);
        QFETCH(QStringList, expected);
        ToolkitTexts texts;
        // Switching from another language leaves nothing of it behind.
        setLocale(texts, QStringLiteral("fr"));
        QSignalSpy changed(&texts, &ToolkitTexts::changed);
        setLocale(texts, locale);
        QCOMPARE(changed.size(), 1);
        const QStringList others{texts.lookUp(), texts.searchWeb(), texts.share()};
        QCOMPARE(shownLabels(texts) + others, expected);
    }

    void everyOtherLocaleShowsNoEnglishLabel_data() {
        QTest::addColumn<QString>("locale");
        for (const SupportedLocale& locale : supportedLocales()) {
            if (locale.localeName() != u"en") {
                QTest::newRow(qPrintable(locale.localeName())) << locale.localeName();
            }
        }
    }

    void everyOtherLocaleShowsNoEnglishLabel() {
        QFETCH(QString, locale);
        ToolkitTexts english;
        ToolkitTexts texts;
        setLocale(texts, locale);
        const QStringList englishLabels = shownLabels(english);
        const QStringList labels = shownLabels(texts);
        for (qsizetype index = 0; index < labels.size(); ++index) {
            QVERIFY2(!labels.at(index).trimmed().isEmpty(), qPrintable(englishLabels.at(index)));
            QVERIFY2(labels.at(index).compare(englishLabels.at(index), Qt::CaseInsensitive) != 0,
                     qPrintable(labels.at(index)));
        }
    }

    // The rest of Qt speaks the language too, and stops when the texts go away.
    void qtTranslationsAreInstalled() {
        {
            ToolkitTexts texts;
            setLocale(texts, QStringLiteral("de"));
            QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "Select All"),
                     u"Alles auswählen");
            setLocale(texts, QStringLiteral("nb"));
            QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "Select All"),
                     u"Select All");
            setLocale(texts, QStringLiteral("de"));
        }
        QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "Select All"), u"Select All");
    }
};

QTEST_GUILESS_MAIN(ToolkitTextsTest)
#include "tst_toolkit_texts.moc"
