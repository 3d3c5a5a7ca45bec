// The host side of the native menu texts and its settings channel, on a real window and menu
// bar (offscreen).
#include "MnemonicMark.h"
#include "SentMenuStrings.h"

#include "HostChannels.h"
#include "MainWindow.h"
#include "MenuLocalization.h"
#include "MenuMnemonics.h"

#include "desktop/DesktopLocalization.h"
#include "l10n/AppLocalizationsLookup.h"
#include "l10n/ToolkitTexts.h"

#include <QDir>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

Q_DECLARE_METATYPE(cordaway::MethodCall)

namespace {

// A window whose menu bar is laid out as the app's is: an application menu, then menus whose
// entries bear catalogue keys.
struct MenuWindow {
    QMainWindow window;
    QMenu* appMenu;
    QMenu* view;
    QAction* about;
    QAction* fullScreen;
    QAction* unkeyed;
    QMenu* edit;
    MenuLocalization localization{window};

    MenuWindow() {
        window.setWindowTitle(QStringLiteral("Cordaway"));
        appMenu = window.menuBar()->addMenu(QStringLiteral("Cordaway"));
        about = keyed(appMenu->addAction(QStringLiteral("About")), "macMenuAbout");
        edit = window.menuBar()->addMenu(QStringLiteral("Edit"));
        // As the .ui file does it: on the menu, not on the action that opens it.
        edit->setProperty(LocalizedMenuItem::keyProperty, QStringLiteral("macMenuEdit"));
        keyed(edit->addAction(QStringLiteral("Copy")), "macMenuCopy");
        unkeyed = edit->addAction(QStringLiteral("Plain"));
        view = window.menuBar()->addMenu(QStringLiteral("View"));
        keyed(view->menuAction(), "macMenuView");
        fullScreen =
            keyed(view->addAction(QStringLiteral("Enter Full Screen")), "macMenuEnterFullScreen");
    }

    static QAction* keyed(QAction* action, const char* key) {
        action->setProperty(LocalizedMenuItem::keyProperty, QString::fromLatin1(key));
        return action;
    }
};

const MenuStrings german = {
    {"macMenuAbout", "Über Cordaway"},
    {"macMenuEdit", "Bearbeiten"},
    {"macMenuCopy", "Kopieren"},
    {"macMenuView", "Darstellung"},
    {"macMenuEnterFullScreen", "Vollbildmodus"},
    {"macMenuExitFullScreen", "Vollbild beenden"},
    {"", "never shown"},
};

// How many mnemonic marks a label holds; an escaped "&&" is none.
int mnemonicMarks(const QString& label) {
    int marks = 0;
    for (qsizetype at = 0; at + 1 < label.size(); ++at) {
        if (label.at(at) == u'&') {
            marks += label.at(at + 1) != u'&';
            ++at;
        }
    }
    return marks;
}

// Where the letter after the one mnemonic mark is, or -1.
qsizetype markedLetter(const QString& label) {
    for (qsizetype at = 0; at + 1 < label.size(); ++at) {
        if (label.at(at) == u'&' && label.at(at + 1) != u'&') {
            return at + 1;
        }
        at += label.at(at) == u'&';
    }
    return -1;
}

// Whether the letter at a position looks the same drawn as a run of its own.
bool drawnAlone(const QString& label, qsizetype at) {
    constexpr unsigned char viramaClass = 9;
    const QChar letter = label.at(at);
    const bool joins = letter.joiningType() != QChar::Joining_None &&
                       letter.joiningType() != QChar::Joining_Transparent;
    const bool markFollows = at + 1 < label.size() && label.at(at + 1).isMark();
    const bool afterVirama = at >= 2 && label.at(at - 2).combiningClass() == viramaClass;
    return !joins && !markFollows && !afterVirama;
}

// A menu as a user reads it, one line: its title, then its entries with their shortcuts, "-" for
// a separator: "File: Quit (Ctrl+Q)".
QString menuLine(const QString& title, const QStringList& entries) {
    return title + QStringLiteral(": ") + entries.join(QStringLiteral(", "));
}

QString entryText(const QString& text, const QString& shortcut = {}) {
    return shortcut.isEmpty() ? text : text + QStringLiteral(" (") + shortcut + u')';
}

QStringList menuLines(const QMenuBar& bar) {
    QStringList lines;
    for (const QAction* title : bar.actions()) {
        QStringList entries;
        for (const QAction* item : title->menu()->actions()) {
            entries << (item->isSeparator() ? QStringLiteral("-")
                                            : entryText(withoutMnemonic(item->text()),
                                                        item->shortcut().toString()));
        }
        lines << menuLine(withoutMnemonic(title->text()), entries);
    }
    return lines;
}

QVariantMap localizationArguments(const QVariant& title, const QVariant& menu) {
    return {{QStringLiteral("title"), title}, {QStringLiteral("menu"), menu}};
}

} // namespace

class HostMenusTest : public QObject {
    Q_OBJECT
private slots:
    void localizationArgumentsAreValidated_data() {
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<bool>("accepted");
        const QVariantMap menu{{QStringLiteral("macMenuCopy"), QStringLiteral("Kopieren")}};
        QTest::newRow("not a map") << QVariant(QStringLiteral("title")) << false;
        QTest::newRow("missing title") << QVariant(QVariantMap{{"menu", menu}}) << false;
        QTest::newRow("title not text")
            << QVariant(localizationArguments(QVariant(5), menu)) << false;
        QTest::newRow("menu not a map")
            << QVariant(localizationArguments(QStringLiteral("T"), QStringLiteral("m"))) << false;
        QVariantMap withNumber = menu;
        withNumber.insert(QStringLiteral("macMenuCut"), 3);
        QTest::newRow("one number value in menu")
            << QVariant(localizationArguments(QStringLiteral("T"), withNumber)) << false;
        QTest::newRow("empty menu")
            << QVariant(localizationArguments(QStringLiteral("T"), QVariantMap())) << true;
        QTest::newRow("title and texts")
            << QVariant(localizationArguments(QStringLiteral("T"), menu)) << true;
    }

    void localizationArgumentsAreValidated() {
        QFETCH(QVariant, arguments);
        QFETCH(bool, accepted);
        MenuWindow w;
        const MethodReply reply =
            answerLocalizationCall({setLocalizationMethod, arguments}, &w.localization);
        if (accepted) {
            QCOMPARE(reply.kind, MethodReply::Kind::success);
            QCOMPARE(w.window.windowTitle(), QStringLiteral("T"));
        } else {
            QCOMPARE(reply.kind, MethodReply::Kind::error);
            QCOMPARE(reply.errorCode, QStringLiteral("bad-arguments"));
            QVERIFY(reply.errorMessage.isEmpty() && !reply.errorDetails.isValid());
            QCOMPARE(w.window.windowTitle(), QStringLiteral("Cordaway"));
            QVERIFY(w.localization.menuStrings().isEmpty());
        }
    }

    void otherMethodsAreNotImplemented() {
        MenuWindow w;
        QCOMPARE(answerLocalizationCall({"SetLocalization", {}}, &w.localization).kind,
                 MethodReply::Kind::notImplemented);
        QCOMPARE(answerSettingsCall({"sandboxhome", {}}).kind, MethodReply::Kind::notImplemented);
    }

    void sandboxHomeIgnoresItsArguments() {
        const MethodReply reply = answerSettingsCall({"sandboxHome", QVariantList{1, "x"}});
        QCOMPARE(reply.kind, MethodReply::Kind::success);
        QCOMPARE(reply.value.toString(), QDir::homePath());
    }

    void relabelsTitleApplicationMenuAndKeyedItems() {
        MenuWindow w;
        w.localization.applyLocalization(QStringLiteral("WLAN-Debugging aktivieren"), german);
        QCOMPARE(w.window.windowTitle(), QStringLiteral("WLAN-Debugging aktivieren"));
        QCOMPARE(withoutMnemonic(w.appMenu->title()), QStringLiteral("WLAN-Debugging aktivieren"));
        QCOMPARE(withoutMnemonic(w.about->text()), QStringLiteral("Über Cordaway"));
        // A menu bar entry gives its text to its menu.
        QCOMPARE(withoutMnemonic(w.edit->title()), QStringLiteral("Bearbeiten"));
        QCOMPARE(withoutMnemonic(w.unkeyed->text()), QStringLiteral("Plain"));
    }

    void keyedFirstEntryWinsOverTheTitle() {
        MenuWindow w;
        MenuWindow::keyed(w.appMenu->menuAction(), "macMenuEdit");
        w.localization.applyLocalization(QStringLiteral("Titel"), german);
        QCOMPARE(withoutMnemonic(w.appMenu->title()), QStringLiteral("Bearbeiten"));
    }

    void emptyMenuChangesOnlyTheTitle() {
        MenuWindow w;
        w.localization.applyLocalization(QStringLiteral("Titel"), {});
        QCOMPARE(w.window.windowTitle(), QStringLiteral("Titel"));
        QCOMPARE(w.appMenu->title(), QStringLiteral("Cordaway"));
        QCOMPARE(w.about->text(), QStringLiteral("About"));
    }

    void windowWithoutMenuBarTakesOnlyTheTitle() {
        QMainWindow bare;
        MenuLocalization localization(bare);
        localization.applyLocalization(QStringLiteral("Titel"), german);
        QCOMPARE(bare.windowTitle(), QStringLiteral("Titel"));
        QVERIFY(!bare.menuWidget());
    }

    void fullScreenCommandFollowsTheWindow() {
        MenuWindow w;
        w.window.show();
        w.localization.applyLocalization(QStringLiteral("T"), german);
        QCOMPARE(withoutMnemonic(w.fullScreen->text()), QStringLiteral("Vollbildmodus"));

        w.window.setWindowState(Qt::WindowFullScreen);
        w.localization.fullScreenChanged();
        QCOMPARE(withoutMnemonic(w.fullScreen->text()), QStringLiteral("Vollbild beenden"));

        // A language change while full screen keeps the exit wording.
        MenuStrings english = german;
        english.insert("macMenuEnterFullScreen", "Enter Full Screen");
        english.insert("macMenuExitFullScreen", "Exit Full Screen");
        w.localization.applyLocalization(QStringLiteral("T"), english);
        QCOMPARE(withoutMnemonic(w.fullScreen->text()), QStringLiteral("Exit Full Screen"));

        w.window.setWindowState(Qt::WindowNoState);
        w.localization.menuOpened(*w.view);
        QCOMPARE(withoutMnemonic(w.fullScreen->text()), QStringLiteral("Enter Full Screen"));
    }

    void fullScreenWithoutExitTextKeepsTheLastText() {
        MenuWindow w;
        MenuStrings strings = german;
        strings.remove("macMenuExitFullScreen");
        w.localization.applyLocalization(QStringLiteral("T"), strings);
        w.window.setWindowState(Qt::WindowFullScreen);
        w.localization.fullScreenChanged();
        QCOMPARE(withoutMnemonic(w.fullScreen->text()), QStringLiteral("Vollbildmodus"));
    }

    void ampersandsAreShownAsWritten() {
        MenuWindow w;
        w.localization.applyLocalization(QStringLiteral("A & B"), {{"macMenuCopy", "Copy & keep"}});
        QCOMPARE(withoutMnemonic(w.appMenu->title()), QStringLiteral("A && B"));
        QCOMPARE(withoutMnemonic(w.edit->actions().first()->text()),
                 QStringLiteral("Copy && keep"));
    }

    // The menus of a Linux desktop, in the interface language: the texts the app core sends, and
    // the Linux words the host reads from the catalogue.
    void linuxMenuBarInEveryLanguage_data() {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"en", "de", "ar", "ja"}) {
            QTest::newRow(locale) << locale;
        }
    }

    void linuxMenuBarInEveryLanguage() {
#ifdef Q_OS_MACOS
        QSKIP("macOS keeps its own menus");
#endif
        QFETCH(QString, locale);
        const auto catalogue = lookupAppLocalizations(locale);
        MainWindow window;
        window.menuLocalization().applyLocalization(catalogue->appTitle(),
                                                    sentMenuStrings(*catalogue));
        // Before the host has the catalogue: File is no application menu, to take the title.
        QCOMPARE(withoutMnemonic(window.menuBar()->actions().first()->text()),
                 QStringLiteral("File"));
        window.menuLocalization().readDesktopWordsFrom([&catalogue] { return catalogue.get(); });
        const AppLocalizations& t = *catalogue;
        const QStringList expected = {
            menuLine(t.linuxMenuFile(), {entryText(t.linuxMenuQuit(), "Ctrl+Q")}),
            menuLine(t.macMenuEdit(), {entryText(t.macMenuCopy(), "Ctrl+C"),
                                       entryText(t.macMenuSelectAll(), "Ctrl+A")}),
            menuLine(t.macMenuView(), {entryText(t.linuxMenuFullScreen(), "F11")}),
            menuLine(t.macMenuHelp(),
                     {entryText(t.usbDebuggingGuide(), "F1"), "-", t.macMenuAbout(t.appTitle())}),
        };
        QCOMPARE(menuLines(*window.menuBar()), expected);
        const auto* fullScreen = window.findChild<QAction*>(QStringLiteral("actionFullScreen"));
        QVERIFY(fullScreen->isCheckable());
    }

    // A check item on Linux: its text stays, its mark follows the window.
    void fullScreenIsCheckedWhileTheWindowIs() {
#ifdef Q_OS_MACOS
        QSKIP("macOS names the command for the window's state instead");
#endif
        const auto german = lookupAppLocalizations(QStringLiteral("de"));
        MainWindow window;
        window.menuLocalization().readDesktopWordsFrom([&german] { return german.get(); });
        window.menuLocalization().applyLocalization(german->appTitle(), sentMenuStrings(*german));
        auto* fullScreen = window.findChild<QAction*>(QStringLiteral("actionFullScreen"));
        window.show();
        QVERIFY(!fullScreen->isChecked());
        window.setWindowState(Qt::WindowFullScreen);
        QVERIFY(fullScreen->isChecked());
        QCOMPARE(withoutMnemonic(fullScreen->text()), german->linuxMenuFullScreen());
        window.setWindowState(Qt::WindowNoState);
        QVERIFY(!fullScreen->isChecked());
        QCOMPARE(withoutMnemonic(fullScreen->text()), german->linuxMenuFullScreen());
    }

    void mnemonicsTakeTheFirstFreeLetter_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("initials") << QStringList{"Edit", "View", "Help"}
                                  << QStringList{"&Edit", "&View", "&Help"};
        QTest::newRow("taken initial: the next word's")
            << QStringList{"Back", "Bring All to Front"}
            << QStringList{"&Back", "Bring &All to Front"};
        QTest::newRow("no free initial: the first free letter")
            << QStringList{"Edit", "exit", "Extras"} << QStringList{"&Edit", "e&xit", "Ex&tras"};
        QTest::newRow("digits, umlauts, Cyrillic") << QStringList{"4 Geräte", "Über", "Правка"}
                                                   << QStringList{"&4 Geräte", "&Über", "&Правка"};
        QTest::newRow("a literal ampersand")
            << QStringList{"& more", "A & B"} << QStringList{"&& &more", "&A && B"};
        QTest::newRow("every letter taken") << QStringList{"ab", "ba"} << QStringList{"&ab", "&ba"};
        QTest::newRow("nothing left")
            << QStringList{"a", "A", "--"} << QStringList{"&a", "A", "--"};
        // Typed through an input method, not with a key of its own.
        // Cut from its neighbours, a joining letter would be drawn apart from its word, and a
        // letter without its vowel sign or virama beside a dotted circle.
        QTest::newRow("Arabic letters join") << QStringList{"تحرير", "عرض", "Copy تحرير"}
                                             << QStringList{"تحرير", "عرض", "&Copy تحرير"};
        QTest::newRow("Devanagari: a letter alone in its cluster")
            << QStringList{"वायरलेस", "क्षमा"} << QStringList{"वा&यरलेस", "क्षमा"};
        QTest::newRow("Tamil: every letter with its sign")
            << QStringList{"திருத்து"} << QStringList{"திருத்து"};
        QTest::newRow("a Latin letter with a combining accent")
            << QStringList{"e\u0301cole"} << QStringList{"e\u0301&cole"};
        QTest::newRow("Japanese and Korean")
            << QStringList{"編集", "ヘルプ", "コピー", "보기", "「Cordaway」について"}
            << QStringList{"編集", "ヘルプ", "コピー", "보기", "「&Cordaway」について"};
    }

    void mnemonicsTakeTheFirstFreeLetter() {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, labels);
        QCOMPARE(MenuMnemonics::withMnemonics(texts), labels);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            QCOMPARE(MenuMnemonics::shownText(labels.at(i)), texts.at(i));
        }
    }

    // The real menu bar in a language: each title and entry has one mnemonic, unless its script
    // has no keys of its own, and no two in the bar or in a menu share one.
    // The marked letter, if any, is drawn alone as it is in the word: it joins no neighbour, takes
    // no vowel sign or other mark after it and follows no virama.
    void everyMenuHasItsOwnMnemonics_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("everyOneMarked");
        for (const char* locale : {"en", "de"}) {
            QTest::newRow(locale) << locale << true;
        }
        // Marked only where a letter stands alone.
        for (const char* locale : {"ar", "fa", "ur", "ps", "hi", "ta", "bn", "my", "km", "ja"}) {
            QTest::newRow(locale) << locale << false;
        }
    }

    void everyMenuHasItsOwnMnemonics() {
#ifdef Q_OS_MACOS
        QSKIP("macOS menus have no mnemonics");
#endif
        QFETCH(QString, locale);
        QFETCH(bool, everyOneMarked);
        const auto catalogue = lookupAppLocalizations(locale);
        ToolkitTexts toolkitTexts;
        toolkitTexts.setLocale(*catalogue);
        MainWindow window;
        // After another language, whose marks are not kept.
        const auto korean = lookupAppLocalizations(QStringLiteral("ko"));
        const AppLocalizations* current = korean.get();
        window.menuLocalization().readDesktopWordsFrom([&current] { return current; });
        window.menuLocalization().applyLocalization(QStringLiteral("Cordaway Ω"),
                                                    sentMenuStrings(*korean));
        current = catalogue.get();
        window.menuLocalization().applyLocalization(catalogue->appTitle(),
                                                    sentMenuStrings(*catalogue));
        const auto checkMenu = [everyOneMarked](const QList<QAction*>& entries) {
            QList<QKeySequence> keys;
            for (const QAction* entry : entries) {
                if (entry->isSeparator()) {
                    continue;
                }
                const QString label = entry->text();
                const int marks = mnemonicMarks(label);
                QVERIFY2(marks == 1 || (!everyOneMarked && marks == 0), qPrintable(label));
                if (marks == 0) {
                    continue;
                }
                QVERIFY2(drawnAlone(label, markedLetter(label)), qPrintable(label));
                const QKeySequence key = QKeySequence::mnemonic(label);
                QVERIFY2(!keys.contains(key), qPrintable(label));
                keys << key;
            }
        };
        const QList<QAction*> titles = window.menuBar()->actions();
        checkMenu(titles);
        QCOMPARE(withoutMnemonic(titles.at(1)->text()), catalogue->macMenuEdit());
        for (const QAction* title : titles) {
            checkMenu(title->menu()->actions());
        }
    }

    void channelHandlerHoldsTheWindowWeakly() {
        MethodChannelMessenger messenger;
        auto* w = new MenuWindow;
        QPointer<QObject> guard(&w->window);
        installHostChannels(messenger, guard, w->localization);
        delete w;
        const QVariantMap arguments = localizationArguments(QStringLiteral("T"), QVariantMap());
        const MethodReply reply =
            QCoro::waitFor(messenger.invoke(localizationChannel, setLocalizationMethod, arguments));
        QCOMPARE(reply.kind, MethodReply::Kind::success);
    }
};

QTEST_MAIN(HostMenusTest)
#include "tst_host_menus.moc"
