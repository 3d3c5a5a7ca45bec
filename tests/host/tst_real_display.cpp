// The screens in the real main window on a real display: the language menu opens from a click
// and from the keyboard and shuts once a language is picked; a link selected with the mouse is
// the link itself in the selection a middle click pastes; F10 and Ctrl+A work as on other Linux
// apps.
#include "DeviceListing.h"
#include "MnemonicMark.h"
#include "ScreensWindow.h"
#include "SentMenuStrings.h"

#include "MainWindow.h"
#include "desktop/DesktopLocalization.h"
#include "l10n/AppLocalizationsLookup.h"

#include "help/HelpLinkUris.h"
#include "l10n/SupportedLocale.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWidget>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// The rows in which two drawings of the same size differ.
QSet<int> differingRows(const QImage& one, const QImage& other) {
    QSet<int> rows;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y)) {
                rows.insert(y);
                break;
            }
        }
    }
    return rows;
}

} // namespace

class RealDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void menuShutsAfterAPick_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("click") << false;
        QTest::newRow("keyboard") << true;
    }

    void menuShutsAfterAPick() {
        QFETCH(bool, byKeyboard);
        ScreensWindow shown;
        QVERIFY(shown.active());
        QQuickWidget* view = shown.view();
        QQuickItem* button = shown.find(QStringLiteral("language-button"));
        QVERIFY(button);

        if (byKeyboard) {
            view->setFocus();
            button->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(view, Qt::Key_Space);
        } else {
            shown.click(button);
        }
        // Made by that press.
        QObject* menu = view->rootObject()->findChild<QObject*>(QStringLiteral("language-menu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        // The entry after English, the highlighted one, which the menu scrolls into its middle.
        const auto english =
            std::find_if(supportedLocales().begin(), supportedLocales().end(),
                         [](const SupportedLocale& locale) { return locale.tag() == u"en"; });
        const QString pick = std::next(english)->tag();
        if (byKeyboard) {
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Return);
        } else {
            QQuickItem* entry = shown.find(QStringLiteral("language-") + pick);
            QVERIFY(entry);
            shown.click(entry);
        }
        QTRY_COMPARE(shown.app.languageTag(), pick);
        // Past the closing transition.
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTest::qWait(500);
        QVERIFY(!menu->property("visible").toBool());
    }

    // A title drawn with its mnemonic is the same title drawn without it but for the underline: no
    // letter is cut from the word it joins, no vowel sign from its letter.
    void menuTitlesDrawnWholeWithTheirMnemonics_data() {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"ar", "fa", "hi", "bn", "my", "km", "de", "ta"}) {
            QTest::newRow(locale) << locale;
        }
    }

    void menuTitlesDrawnWholeWithTheirMnemonics() {
        QFETCH(QString, locale);
        const auto catalogue = lookupAppLocalizations(locale);
        MainWindow window;
        window.menuLocalization().readDesktopWordsFrom([&catalogue] { return catalogue.get(); });
        window.menuLocalization().applyLocalization(catalogue->appTitle(),
                                                    sentMenuStrings(*catalogue));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenuBar* bar = window.menuBar();
        const QImage marked = bar->grab().toImage();
        for (QAction* title : bar->actions()) {
            title->setText(withoutMnemonic(title->text()));
        }
        const QImage plain = bar->grab().toImage();
        if (const QString shots = qEnvironmentVariable("CORDAWAY_SHOTS"); !shots.isEmpty()) {
            marked.save(shots + u'/' + locale + QStringLiteral("-marked.png"));
            plain.save(shots + u'/' + locale + QStringLiteral("-plain.png"));
        }
        QCOMPARE(plain.size(), marked.size());
        // An underline is a line or two thick; a word drawn apart differs in all its height.
        QVERIFY2(differingRows(marked, plain).size() <= 2,
                 qPrintable(QString::number(differingRows(marked, plain).size())));
    }

    // The first menu opens with its first entry highlighted; the arrow that reads onwards in the
    // language goes to the next menu.
    void f10OpensTheFirstMenu_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Qt::Key>("onwards");
        QTest::newRow("en") << "en" << Qt::Key_Right;
        QTest::newRow("ar") << "ar" << Qt::Key_Left;
    }

    void f10OpensTheFirstMenu() {
        QFETCH(QString, language);
        QFETCH(Qt::Key, onwards);
        ScreensWindow shown(language);
        QVERIFY(shown.active());
        QTest::keyClick(&shown.window, Qt::Key_F10);
        const QList<QAction*> titles = shown.window.menuBar()->actions();
        QTRY_COMPARE(QApplication::activePopupWidget(), titles.first()->menu());
        QCOMPARE(titles.first()->menu()->activeAction(), shown.action("actionQuit"));
        QTest::keyClick(QApplication::activePopupWidget(), onwards);
        QTRY_COMPARE(QApplication::activePopupWidget(), titles.at(1)->menu());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!titles.at(1)->menu()->isVisible());
    }

    // Ctrl+A selects the ready devices, as in a list; in a text field, the field's text.
    void ctrlASelectsTheReadyDevices() {
        ScreensWindow shown;
        QVERIFY(shown.active());
        shown.bridge.answerInventory({devicesFrom(QStringLiteral("A B C?"))});
        QTRY_VERIFY(shown.find(QStringLiteral("device-card-B")));
        DevicePageState& page = *shown.app.page();
        page.clearSelection();
        shown.view()->setFocus();
        QTest::keyClick(shown.view(), Qt::Key_A, Qt::ControlModifier);
        QTRY_COMPARE(page.view().selectedCount, 2);

        page.clearSelection();
        QQuickItem* field = shown.find(QStringLiteral("wifi-address-field"));
        QVERIFY(field);
        field->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClicks(shown.view(), QStringLiteral("10.0.0.5"));
        QTest::keyClick(shown.view(), Qt::Key_A, Qt::ControlModifier);
        QTRY_COMPARE(field->property("selectedText").toString(), QStringLiteral("10.0.0.5"));
        QCOMPARE(page.view().selectedCount, 0);
    }

    // The QR dialog's link wraps with invisible marks after its separators; what a drag across
    // it selects is pasted without them.
    void mouseSelectedLinkIsTheLinkItself() {
        ScreensWindow shown;
        QVERIFY(shown.active());
        if (!QGuiApplication::clipboard()->supportsSelection()) {
            QSKIP("This display has no selection clipboard");
        }
        QQuickItem* guide = shown.find(QStringLiteral("guide-card"));
        QVERIFY(guide);
        QVERIFY(QMetaObject::invokeMethod(guide, "scan"));
        QQuickItem* link = nullptr;
        QTRY_VERIFY((link = shown.find(QStringLiteral("dialog-link"))));
        QTRY_VERIFY(shown.find(QStringLiteral("scan-link-dialog-content"))
                        ->property("dialogOpened")
                        .toBool());
        const QPoint start = link->mapToScene({1, 2}).toPoint();
        const QPoint end = link->mapToScene({link->width() - 1, link->height() - 2}).toPoint();
        QTest::mousePress(shown.view(), Qt::LeftButton, {}, start);
        QTest::mouseMove(shown.view(), (start + end) / 2);
        QTest::mouseMove(shown.view(), end);
        QTest::mouseRelease(shown.view(), Qt::LeftButton, {}, end);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection),
                     usbDebuggingGuideUri());
    }
};

QTEST_MAIN(RealDisplayTest)
#include "tst_real_display.moc"
