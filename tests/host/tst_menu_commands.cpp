// What the menu bar's commands do in the real window over the real screens: a guide that Help
// could not open is reported on the page, About says what the app is and which adb it uses,
// Edit's Copy follows the selected text and Select All selects it or the ready devices. All in
// the interface language.
#include "DeviceListing.h"
#include "EventLoopDrain.h"
#include "ScreensWindow.h"
#include "ScriptedBridge.h"
#include "TemporaryPreferences.h"

#include "AboutBox.h"
#include "ApplicationIdentity.h"
#include "SelectionCommands.h"

#include "adb/AdbExecutable.h"
#include "adb/BundledAdb.h"
#include "page/DevicePageState.h"

#include "help/HelpLinkUris.h"
#include "l10n/AppLocalizationsLookup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWidget>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

QStringList buttonTexts(const QDialog& box) {
    QStringList texts;
    for (const QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    return texts;
}

// A line of the box as it reads, without the mark that starts it in the language's direction.
QString shownText(const QLabel& label) {
    const QString text = label.text();
    const bool marked = text.startsWith(u'\u200e') || text.startsWith(u'\u200f');
    return marked ? text.mid(1) : text;
}

// What the box's lines show, in order.
QStringList shownLines(const QDialog& box) {
    QStringList lines;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->isHidden() && !shownText(*label).isEmpty()) {
            lines << shownText(*label);
        }
    }
    return lines;
}

// Only the maker's line, which holds the link to its site, is rich text.
bool onlyTheMakerIsRichText(const QDialog& box) {
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        const bool maker = label->objectName() == u"about-maker";
        if (!shownText(*label).isEmpty() && (label->textFormat() == Qt::RichText) != maker) {
            return false;
        }
    }
    return true;
}

// Whether the item lies whole inside the visible part of the scrolling column it is in.
bool shownInItsScroller(const QQuickItem& item) {
    for (QQuickItem* ancestor = item.parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (ancestor->inherits("QQuickFlickable")) {
            const QRectF box = item.mapRectToItem(ancestor, {0, 0, item.width(), item.height()});
            return box.top() >= 0 && box.bottom() <= ancestor->height();
        }
    }
    return false;
}

// A stand-in adb in a folder of its own whose name looks like markup: a shell script that prints
// what it is given and exits, or never answers.
QString writeAdb(const QTemporaryDir& folder, const QByteArray& script) {
    QDir(folder.path()).mkdir(QStringLiteral("<b>tools &amp; co"));
    const QString path = folder.filePath(QStringLiteral("<b>tools &amp; co/adb"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.write("#!/bin/sh\n" + script);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString leftToRight(const QString& text) {
    return u'\u2066' + text + u'\u2069';
}

// Two selectable texts, as the screens make them, and an item that takes the focus too.
const QByteArray selectableTexts = R"(
import QtQuick
Column {
    TextEdit { objectName: "first"; text: "192.168.1.20:5555"; readOnly: true
               selectByMouse: true; persistentSelection: true }
    TextEdit { objectName: "second"; text: "10.0.0.7:5555"; readOnly: true
               selectByMouse: true; persistentSelection: true }
    Rectangle { objectName: "other"; width: 20; height: 20; activeFocusOnTab: true }
}
)";

} // namespace

class MenuCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        describeApplication();
        // Where the look-up would find an SDK's adb in place of the tests' own.
        qunsetenv("ANDROID_HOME");
        qunsetenv("ANDROID_SDK_ROOT");
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }

    // One way for the guide that did not open, whoever asked: the guide card's message, with the
    // link to copy, brought into view; no box of its own.
    void aGuideThatDidNotOpenIsReportedOnThePage_data() {
        QTest::addColumn<bool>("helpAsked");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("reported");
        QTest::newRow("Help, no browser") << true << false << true;
        QTest::newRow("Help, opened") << true << true << false;
        QTest::newRow("the page's link, no browser") << false << false << true;
    }

    void aGuideThatDidNotOpenIsReportedOnThePage() {
        QFETCH(bool, helpAsked);
        QFETCH(bool, opened);
        QFETCH(bool, reported);
        ScreensWindow fixture(QStringLiteral("sv"));
        // One scrolling column, the guide well below its first screen.
        fixture.window.resize(MainWindow::minimumWindowSize);
        drainEventLoop();
        if (helpAsked) {
            fixture.action(QStringLiteral("actionHelp"))->trigger();
            QCOMPARE(fixture.urlOpener.requests(), QStringList{usbDebuggingGuideUri()});
        } else {
            fixture.urlOpener.open(usbDebuggingGuideUri());
        }
        fixture.urlOpener.answer(opened);
        drainEventLoop();
        QVERIFY(!fixture.window.findChild<QDialog*>());
        QQuickItem* message = fixture.find(QStringLiteral("open-failed-message"));
        QCOMPARE(message != nullptr, reported);
        if (!message) {
            return;
        }
        QCOMPARE(message->property("text").toString(),
                 lookupAppLocalizations(QStringLiteral("sv"))->linkOpenFailed());
        QTRY_VERIFY(shownInItsScroller(*message));
    }

    void aboutSaysWhatTheAppIs_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("close");
        QTest::newRow("en") << "en"
                            << "Close";
        QTest::newRow("de, from Qt's translation") << "de"
                                                   << "Schließen";
        QTest::newRow("hi, from the catalogue") << "hi"
                                                << "डायलॉग बंद करें";
    }

    // The product's name, the localized title, version, description, the maker with its site and
    // the adb in use: the one the app finds for itself, beside it here.
    void aboutSaysWhatTheAppIs() {
        QFETCH(QString, language);
        QFETCH(QString, close);
        ScreensWindow fixture(language);
        fixture.action(QStringLiteral("actionAbout"))->trigger();
        const auto* box = fixture.window.findChild<AboutBox*>();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        const auto texts = lookupAppLocalizations(language);
        QCOMPARE(box->windowTitle(), texts->macMenuAbout(texts->appTitle()));
        const QString maker = QStringLiteral("Kelvane Studio · <a href=\"") + makerSiteUri() +
                              QStringLiteral("\">") + QUrl(makerSiteUri()).host() +
                              QStringLiteral("</a>");
        const QString adb = BundledAdb::bundledExecutable();
        QStringList expected{QStringLiteral("Cordaway"),
                             texts->appTitle(),
                             texts->aboutVersion(QStringLiteral(CORDAWAY_VERSION)),
                             texts->appDescription(),
                             maker,
                             texts->aboutAdbPath(leftToRight(adb))};
        // The English title is the product's name, said once.
        expected.removeDuplicates();
        QCOMPARE(shownLines(*box).mid(0, expected.size()), expected);
        QVERIFY(onlyTheMakerIsRichText(*box));
        QCOMPARE(buttonTexts(*box), (QStringList{texts->aboutCopyDetails(), close}));
        // The real adb beside the app answers in time.
        const auto* version = box->findChild<QLabel*>(QStringLiteral("about-adb-version"));
        QTRY_VERIFY_WITH_TIMEOUT(!version->isHidden(), 10000);
        QVERIFY(shownText(*version).startsWith(texts->aboutAdbVersion({})));
    }

    // Whatever adb is found is shown as plain text, its version once it has said it, in time.
    void aboutNamesTheAdbInUse_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("version"); // empty: no version line
        const QByteArray debian = "printf 'Android Debug Bridge version 1.0.41\\n"
                                  "Version 34.0.4-<i>debian</i>\\nInstalled as x\\n'\n";
        QTest::newRow("beside, the version line") << "beside" << debian << "34.0.4-<i>debian</i>";
        QTest::newRow("on PATH, only the bridge's number")
            << "path" << QByteArray("echo 'Android Debug Bridge version 1.0.41'\n") << "1.0.41";
        QTest::newRow("answers nothing readable")
            << "beside" << QByteArray("echo '<h1>hello</h1>'\n") << "";
        QTest::newRow("fails") << "beside" << QByteArray("echo 'Version 1'; exit 3\n") << "";
        QTest::newRow("never answers") << "beside" << QByteArray("exec sleep 30\n") << "";
        QTest::newRow("none") << "none" << QByteArray() << "";
    }

    void aboutNamesTheAdbInUse() {
        QFETCH(QString, where);
        QFETCH(QByteArray, script);
        QFETCH(QString, version);
        QTemporaryDir folder;
        const QString adb = where == u"none" ? QString() : writeAdb(folder, script);
        const QString app = where == u"beside" ? QFileInfo(adb).path() : folder.path();
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", where == u"path" ? QFileInfo(adb).path().toLocal8Bit() : QByteArray());
        const QString found = findAdbExecutable(app);
        qputenv("PATH", path);
        ScreensWindow fixture(QStringLiteral("en"));
        auto* box = new AboutBox(fixture.window, fixture.app, fixture.urlOpener, found,
                                 std::chrono::milliseconds(300));
        box->open();
        auto* query = box->findChild<AdbVersionQuery*>();
        QCOMPARE(query != nullptr, where != u"none");
        const auto english = lookupAppLocalizations(QStringLiteral("en"));
        const QStringList lines = shownLines(*box);
        if (where == u"none") {
            QCOMPARE(lines.last(), english->missingAdbLinux());
            return;
        }
        QCOMPARE(found, adb);
        QCOMPARE(lines.last(), english->aboutAdbPath(leftToRight(adb)));
        QVERIFY(onlyTheMakerIsRichText(*box));
        const auto* shown = box->findChild<QLabel*>(QStringLiteral("about-adb-version"));
        QSignalSpy answered(query, &AdbVersionQuery::answered);
        QTRY_COMPARE(answered.size(), 1);
        if (version.isEmpty()) {
            QVERIFY(shown->isHidden());
            QVERIFY(!box->details().contains(english->aboutAdbVersion({})));
        } else {
            QVERIFY(!shown->isHidden());
            QCOMPARE(shownText(*shown), english->aboutAdbVersion(version));
            QCOMPARE(shown->textFormat(), Qt::PlainText);
        }
    }

    // All of it, as plain text, without the marks that keep the path left to right.
    void copyDetailsCopiesThemAsPlainText() {
        ScreensWindow fixture(QStringLiteral("de"));
        QTemporaryDir folder;
        const QString adb = writeAdb(folder, "echo 'Version 34.0.4'\n");
        auto* box = new AboutBox(fixture.window, fixture.app, fixture.urlOpener, adb);
        box->open();
        const auto* version = box->findChild<QLabel*>(QStringLiteral("about-adb-version"));
        QTRY_VERIFY(!version->isHidden());
        auto* copy = box->findChild<QPushButton*>(QStringLiteral("about-copy-details"));
        QGuiApplication::clipboard()->clear();
        copy->click();
        const auto german = lookupAppLocalizations(QStringLiteral("de"));
        QCOMPARE(QGuiApplication::clipboard()->text().split(u'\n'),
                 (QStringList{"Cordaway", german->appTitle(),
                              german->aboutVersion(QStringLiteral(CORDAWAY_VERSION)),
                              german->appDescription(),
                              QStringLiteral("Kelvane Studio · ") + makerSiteUri(),
                              german->aboutAdbPath(adb), german->aboutAdbVersion("34.0.4")}));
        QCOMPARE(copy->text(), german->aboutDetailsCopied());
    }

    // Reported in the box, as a help link is on the page: the message and the link to copy.
    void aboutReportsASiteThatDidNotOpen() {
        ScreensWindow fixture(QStringLiteral("en"));
        auto* box = new AboutBox(fixture.window, fixture.app, fixture.urlOpener, QString());
        box->open();
        const auto* failure = box->findChild<QLabel*>(QStringLiteral("about-link-failed"));
        QVERIFY(failure->isHidden());
        // The page's answers are the page's.
        fixture.urlOpener.open(makerSiteUri());
        fixture.urlOpener.answer(false);
        QVERIFY(failure->isHidden());
        auto* maker = box->findChild<QLabel*>(QStringLiteral("about-maker"));
        emit maker->linkActivated(makerSiteUri());
        QCOMPARE(fixture.urlOpener.requests().size(), 2);
        fixture.urlOpener.answer(false);
        QVERIFY(!failure->isHidden());
        QCOMPARE(shownText(*failure),
                 lookupAppLocalizations(QStringLiteral("en"))->linkOpenFailed() + u'\n' +
                     makerSiteUri());
        QCOMPARE(failure->textFormat(), Qt::PlainText);
    }

    void windowReadsInTheLanguagesDirection_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("en") << "en" << Qt::LeftToRight;
        QTest::newRow("ar") << "ar" << Qt::RightToLeft;
        QTest::newRow("ps, which Qt's translations lack") << "ps" << Qt::RightToLeft;
    }

    void windowReadsInTheLanguagesDirection() {
        QFETCH(QString, language);
        QFETCH(Qt::LayoutDirection, direction);
        ScreensWindow fixture(language);
        QCOMPARE(fixture.window.menuBar()->layoutDirection(), direction);
        fixture.action(QStringLiteral("actionAbout"))->trigger();
        const auto* box = fixture.window.findChild<AboutBox*>();
        QCOMPARE(box->layoutDirection(), direction);
        // The maker's name, in Latin letters, still starts where the language reads from.
        const QChar mark = direction == Qt::RightToLeft ? u'\u200f' : u'\u200e';
        QVERIFY(box->findChild<QLabel*>(QStringLiteral("about-maker"))->text().startsWith(mark));
    }

    // The menu bar, its menus and the About box are as dark or light as the screens, in the
    // app's colours: the surface colour of the generated scheme.
    void widgetsFollowTheAppearance() {
        ScreensWindow fixture(QStringLiteral("en"));
        const auto windowColours = [&fixture] {
            const QMenu* edit = fixture.window.findChild<QMenu*>(QStringLiteral("menuEdit"));
            return QStringList{fixture.window.menuBar()->palette().color(QPalette::Window).name(),
                               edit->palette().color(QPalette::Window).name()};
        };
        QCOMPARE(windowColours(), (QStringList{"#faf9ff", "#faf9ff"}));

        QPalette darkDesktop;
        darkDesktop.setColor(QPalette::Window, QColor(QStringLiteral("#202024")));
        QApplication::setPalette(darkDesktop);
        drainEventLoop();
        const QStringList dark = windowColours();
        fixture.action(QStringLiteral("actionAbout"))->trigger();
        const QColor aboutColour =
            fixture.window.findChild<AboutBox*>()->palette().color(QPalette::Window);
        QApplication::setPalette(QPalette());
        QCOMPARE(dark, (QStringList{"#121318", "#121318"}));
        QCOMPARE(aboutColour.name(), QStringLiteral("#121318"));
    }

    void fullScreenTogglesTheWindow() {
        ScreensWindow fixture(QStringLiteral("en"));
        QAction* fullScreen = fixture.action(QStringLiteral("actionFullScreen"));
        fullScreen->trigger();
        QTRY_VERIFY(fixture.window.isFullScreen());
        QVERIFY(fullScreen->isChecked() || !fullScreen->isCheckable());
        fullScreen->trigger();
        QTRY_VERIFY(!fixture.window.isFullScreen());
        QVERIFY(!fullScreen->isChecked());
    }

    // Copy acts on the text last focused; Select All on the text while the screens' focus is on
    // it, else on the ready devices, when there are any.
    void copyFollowsTheSelectedText_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("devices");
        QTest::addColumn<bool>("copyEnabled");
        QTest::addColumn<bool>("selectAllEnabled");
        QTest::addColumn<QString>("copied"); // by Edit › Copy, when enabled
        // What Edit › Select All selects, when enabled: the text's "text" or the "devices".
        QTest::addColumn<QString>("selectsAll");

        QTest::newRow("nothing focused yet") << ""
                                             << "" << false << false << ""
                                             << "";
        QTest::newRow("nothing focused, devices ready") << ""
                                                        << "A B C?" << false << true << ""
                                                        << "devices";
        QTest::newRow("focused, nothing selected") << "focus"
                                                   << "A B" << false << true << ""
                                                   << "text";
        QTest::newRow("focused and selected") << "select"
                                              << "" << true << true << "192.168.1.20:5555"
                                              << "text";
        QTest::newRow("selected, focus on the menu bar")
            << "menu bar"
            << "A B" << true << true << "192.168.1.20:5555"
            << "text";
        QTest::newRow("selected, focus on another item")
            << "other item"
            << "A B" << true << true << "192.168.1.20:5555"
            << "devices";
        QTest::newRow("selected, focus on another item, no device")
            << "other item"
            << "" << true << false << "192.168.1.20:5555"
            << "";
        QTest::newRow("another text focused") << "second"
                                              << "" << false << true << ""
                                              << "text";
        QTest::newRow("selection cleared") << "deselect"
                                           << "" << false << true << ""
                                           << "text";
        QTest::newRow("text hidden") << "hide"
                                     << "" << false << false << ""
                                     << "";
        QTest::newRow("text hidden, devices ready") << "hide"
                                                    << "A" << false << true << ""
                                                    << "devices";
        QTest::newRow("text gone") << "destroy"
                                   << "" << false << false << ""
                                   << "";
    }

    void copyFollowsTheSelectedText() {
        QFETCH(QString, step);
        QFETCH(QString, devices);
        QFETCH(bool, copyEnabled);
        QFETCH(bool, selectAllEnabled);
        QFETCH(QString, copied);
        QFETCH(QString, selectsAll);

        ScriptedBridge bridge;
        DevicePageState page(bridge, temporaryPreferences(), std::chrono::hours(1));
        bridge.answerInventory({devicesFrom(devices)});
        drainEventLoop();
        // Listed devices start selected; what Select All adds shows from none.
        page.clearSelection();
        QMainWindow window;
        QMenu* edit = window.menuBar()->addMenu(QStringLiteral("Edit"));
        QAction* copy = edit->addAction(QStringLiteral("Copy"));
        QAction* selectAll = edit->addAction(QStringLiteral("Select All"));
        SelectionCommands commands(*copy, *selectAll, page);
        auto* view = new QQuickWidget(&window);
        view->setContent({}, nullptr, nullptr);
        QQmlComponent component(view->engine());
        component.setData(selectableTexts, QUrl());
        auto* root = qobject_cast<QQuickItem*>(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        root->setParentItem(view->quickWindow()->contentItem());
        window.setCentralWidget(view);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        auto* first = root->findChild<QQuickItem*>(QStringLiteral("first"));
        auto* second = root->findChild<QQuickItem*>(QStringLiteral("second"));

        if (!step.isEmpty()) {
            first->forceActiveFocus();
        }
        if (step != u"" && step != u"focus") {
            QMetaObject::invokeMethod(first, "selectAll");
        }
        if (step == u"menu bar") {
            window.menuBar()->setFocus(Qt::MenuBarFocusReason);
            QVERIFY(QGuiApplication::focusObject() == window.menuBar());
        } else if (step == u"other item") {
            root->findChild<QQuickItem*>(QStringLiteral("other"))->forceActiveFocus();
        } else if (step == u"second") {
            second->forceActiveFocus();
        } else if (step == u"deselect") {
            QMetaObject::invokeMethod(first, "deselect");
        } else if (step == u"hide") {
            first->setVisible(false);
        } else if (step == u"destroy") {
            delete first;
        }
        drainEventLoop();

        QCOMPARE(copy->isEnabled(), copyEnabled);
        QCOMPARE(selectAll->isEnabled(), selectAllEnabled);
        if (copyEnabled) {
            QGuiApplication::clipboard()->clear();
            copy->trigger();
            QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        }
        if (!selectAllEnabled) {
            return;
        }
        QQuickItem* text = step == u"second" ? second : first;
        const QString selectedBefore = text->property("selectedText").toString();
        selectAll->trigger();
        drainEventLoop();
        if (selectsAll == u"text") {
            QCOMPARE(text->property("selectedText"), text->property("text"));
            QCOMPARE(page.view().selectedCount, 0);
        } else {
            QCOMPARE(page.view().selectedCount, page.view().selectableCount);
            QVERIFY(page.view().selectedCount > 0);
            QCOMPARE(text->property("selectedText").toString(), selectedBefore);
        }
    }
};

QTEST_MAIN(MenuCommandsTest)
#include "tst_menu_commands.moc"
