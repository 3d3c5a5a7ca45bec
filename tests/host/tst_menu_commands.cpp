// What the menu bar's commands do in the real window over the real screens: Help reports a link
// that did not open, About says what the app is, and Edit's Copy and Select All follow the
// selected text. All in the interface language.
#include "EventLoopDrain.h"
#include "ScreensWindow.h"

#include "ApplicationIdentity.h"
#include "SelectionCommands.h"

#include "help/HelpLinkUris.h"
#include "l10n/AppLocalizationsLookup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWidget>
#include <QSGRendererInterface>
#include <QTest>

#include <memory>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

QStringList buttonTexts(const QMessageBox& box) {
    QStringList texts;
    for (const QAbstractButton* button : box.buttons()) {
        texts << button->text();
    }
    return texts;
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
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }

    void helpReportsAGuideThatDidNotOpen_data() {
        QTest::addColumn<bool>("helpAsked");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("reported");
        QTest::newRow("Help, no browser") << true << false << true;
        QTest::newRow("Help, opened") << true << true << false;
        // The page opens the same link through the same opener and shows its own message.
        QTest::newRow("the page's link, no browser") << false << false << false;
    }

    void helpReportsAGuideThatDidNotOpen() {
        QFETCH(bool, helpAsked);
        QFETCH(bool, opened);
        QFETCH(bool, reported);
        ScreensWindow fixture(QStringLiteral("sv"));
        if (helpAsked) {
            fixture.action(QStringLiteral("actionHelp"))->trigger();
            QCOMPARE(fixture.urlOpener.requests(), QStringList{usbDebuggingGuideUri()});
        } else {
            fixture.urlOpener.open(usbDebuggingGuideUri());
        }
        fixture.urlOpener.answer(opened);
        drainEventLoop();
        const QMessageBox* box = fixture.messageBox();
        QCOMPARE(box != nullptr, reported);
        if (!box) {
            return;
        }
        const auto swedish = lookupAppLocalizations(QStringLiteral("sv"));
        QCOMPARE(box->text(),
                 swedish->linkOpenFailed() + QStringLiteral("\n\n") + usbDebuggingGuideUri());
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(buttonTexts(*box), QStringList{swedish->closeDialog()});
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

    void aboutSaysWhatTheAppIs() {
        QFETCH(QString, language);
        QFETCH(QString, close);
        ScreensWindow fixture(language);
        fixture.action(QStringLiteral("actionAbout"))->trigger();
        const QMessageBox* box = fixture.messageBox();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        const auto texts = lookupAppLocalizations(language);
        QCOMPARE(box->windowTitle(), texts->macMenuAbout(texts->appTitle()));
        QCOMPARE(box->text().split(u'\n'),
                 (QStringList{QStringLiteral("Cordaway " CORDAWAY_VERSION), texts->enable(),
                              QStringLiteral("Kelvane Studio")}));
        QCOMPARE(buttonTexts(*box), QStringList{close});
        QVERIFY(!box->iconPixmap().isNull());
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
        QCOMPARE(fixture.messageBox()->layoutDirection(), direction);
    }

    // The menu bar, its menus and the message boxes are as dark or light as the screens, in the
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
        const QColor aboutColour = fixture.messageBox()->palette().color(QPalette::Window);
        QApplication::setPalette(QPalette());
        QCOMPARE(dark, (QStringList{"#121318", "#121318"}));
        QCOMPARE(aboutColour.name(), QStringLiteral("#121318"));
    }

    void copyFollowsTheSelectedText_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("copyEnabled");
        QTest::addColumn<bool>("selectAllEnabled");
        QTest::addColumn<QString>("copied"); // by Edit › Copy, when enabled

        QTest::newRow("nothing focused yet") << "" << false << false << "";
        QTest::newRow("focused, nothing selected") << "focus" << false << true << "";
        QTest::newRow("focused and selected") << "select" << true << true << "192.168.1.20:5555";
        QTest::newRow("selected, focus on the menu bar")
            << "menu bar" << true << true << "192.168.1.20:5555";
        QTest::newRow("selected, focus on another item")
            << "other item" << true << true << "192.168.1.20:5555";
        QTest::newRow("another text focused") << "second" << false << true << "";
        QTest::newRow("selection cleared") << "deselect" << false << true << "";
        QTest::newRow("text hidden") << "hide" << false << false << "";
        QTest::newRow("text gone") << "destroy" << false << false << "";
    }

    void copyFollowsTheSelectedText() {
        QFETCH(QString, step);
        QFETCH(bool, copyEnabled);
        QFETCH(bool, selectAllEnabled);
        QFETCH(QString, copied);

        QMainWindow window;
        QMenu* edit = window.menuBar()->addMenu(QStringLiteral("Edit"));
        QAction* copy = edit->addAction(QStringLiteral("Copy"));
        QAction* selectAll = edit->addAction(QStringLiteral("Select All"));
        SelectionCommands commands(*copy, *selectAll);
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
            root->findChild<QQuickItem*>(QStringLiteral("second"))->forceActiveFocus();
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
    }
};

QTEST_MAIN(MenuCommandsTest)
#include "tst_menu_commands.moc"
