// The context-menu labels of selectable texts, from Qt's translations or our Pashto ones.
#include "l10n/ToolkitTexts.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace cordaway;

class ToolkitTextsTest : public QObject {
    Q_OBJECT
private slots:
    void labels_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("expected"); // copy, cut, paste, select all, the other three

        const QStringList englishOthers{"Look Up", "Search Web", "Share..."};
        const QStringList pashto =
            QStringList{"کاپی", "کم کړئ", "پیټ کړئ", "غوره کړئ"} + englishOthers;
        QTest::newRow("ps") << "ps" << pashto;
        QTest::newRow("ps_AF") << "ps_AF" << pashto;
        QTest::newRow("en") << "en"
                            << QStringList{"Copy", "Cut", "Paste", "Select All"} + englishOthers;
        // Qt's own translations, without their keyboard mnemonics.
        QTest::newRow("de") << "de"
                            << QStringList{"Kopieren", "Ausschneiden", "Einfügen",
                                           "Alles auswählen"} +
                                   englishOthers;
        QTest::newRow("ja") << "ja"
                            << QStringList{"コピー", "切り取り", "貼り付け", "すべてを選択"} +
                                   englishOthers;
        QTest::newRow("zh_HK from Taiwan's")
            << "zh_HK" << QStringList{"複製", "剪下", "貼上", "全部選擇"} + englishOthers;
        QTest::newRow("nb, which Qt lacks")
            << "nb" << QStringList{"Copy", "Cut", "Paste", "Select All"} + englishOthers;
    }

    void labels() {
        QFETCH(QString, locale);
        QFETCH(QStringList, expected);
        ToolkitTexts texts;
        // Switching from another language leaves nothing of it behind.
        texts.setLocale(QStringLiteral("fr"));
        QSignalSpy changed(&texts, &ToolkitTexts::changed);
        texts.setLocale(locale);
        QCOMPARE(changed.size(), 1);
        QCOMPARE((QStringList{texts.copy(), texts.cut(), texts.paste(), texts.selectAll(),
                              texts.lookUp(), texts.searchWeb(), texts.share()}),
                 expected);
    }

    // The rest of Qt speaks the language too, and stops when the texts go away.
    void qtTranslationsAreInstalled() {
        {
            ToolkitTexts texts;
            texts.setLocale(QStringLiteral("de"));
            QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "Select All"),
                     u"Alles auswählen");
            texts.setLocale(QStringLiteral("nb"));
            QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "Select All"),
                     u"Select All");
            texts.setLocale(QStringLiteral("de"));
        }
        QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "Select All"), u"Select All");
    }
};

QTEST_GUILESS_MAIN(ToolkitTextsTest)
#include "tst_toolkit_texts.moc"
