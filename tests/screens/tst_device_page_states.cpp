/*
 * Checks what the device page shows and which of its controls can be used, from the first wait for
 * a listing to the end of a Wi-Fi connection. Each test builds its own ScreenFixture, plays adb's
 * side through the fixture's bridge, and then reads Quick items by object name and, for a card's
 * parts, by serial. An answer is given by hand, so a test can look at the page while a request is
 * still open and again once it is answered. Expected texts mostly come from the app's own
 * localizations, so the checks follow the language shown. The palette, the clipboard and the
 * environment belong to the whole process, so the tests that change the palette or the environment
 * put them back.
 */
#include "DeviceListing.h"
#include "DevicePageScreen.h"
#include "ScreenFixture.h"

#include "adb/AdbIssue.h"
#include "l10n/SupportedLocale.h"

#include <cmath>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QPalette>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// The serials of the cards shown, top to bottom.
QStringList cardSerials(const ScreenFixture& screen) {
    QList<QQuickItem*> cards;
    for (QQuickItem* serial : screen.findAll(QStringLiteral("device-serial"))) {
        cards.append(serial);
    }
    // The order in which the items were found says nothing about where they are drawn, so their
    // heights in the scene decide. Scene coordinates are needed because each label's own y counts
    // from its parent.
    std::sort(cards.begin(), cards.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({}).y() < b->mapToScene({}).y();
    });
    QStringList serials;
    for (QQuickItem* label : cards) {
        // The label's text has one character in front of the serial, which is dropped here so that
        // callers can compare bare serials.
        serials.append(label->property("text").toString().mid(1));
    }
    return serials;
}

// A card without a check box gives false just like a disabled one, so a negated check does not
// prove that the card is there.
bool checkEnabled(const ScreenFixture& screen, const QString& serial) {
    const QQuickItem* box = screen.find(QStringLiteral("device-check"), serial);
    return box && box->isEnabled();
}

// A colour with its alpha laid over an opaque one.
QColor over(const QColor& top, const QColor& below) {
    // Each channel is weighted by the upper colour's alpha: black at 0.38 over white gives 0.38 *
    // 0 + 0.62 * 1 = 0.62. The lower colour's own alpha is ignored and the result is opaque, so
    // layers have to be combined from the bottom up.
    const auto mix = [&](float a, float b) { return a * top.alphaF() + b * (1 - top.alphaF()); };
    return QColor::fromRgbF(mix(top.redF(), below.redF()), mix(top.greenF(), below.greenF()),
                            mix(top.blueF(), below.blueF()));
}

// The WCAG relative luminance: each sRGB channel is made linear before weighting. The weights add
// up to 1, so black gives 0 and white gives 1.
double relativeLuminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The WCAG contrast ratio. The lighter colour goes on top of the fraction whichever argument it
// is, so the order does not matter; the result runs from 1 for equal colours to 1.05 / 0.05 = 21
// for black and white.
double contrast(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. A failed QCOMPARE or QVERIFY returns
// from the slot at once, so any clean-up has to happen before the checks or in a guard.
class DevicePageStatesTest : public QObject {
    Q_OBJECT

private slots:
    void appearanceChangeRecoloursTexts() {
        ScreenFixture screen;
        screen.list(QStringLiteral("A"));
        // Set explicitly, so that the light colour does not depend on the desktop the test runs
        // on.
        screen.setDark(false);
        const QColor light =
            screen.find(QStringLiteral("app-title"))->property("color").value<QColor>();
        screen.setDark(true);
        // The generated dark scheme's on-surface colour.
        QCOMPARE(screen.find(QStringLiteral("app-title"))->property("color").value<QColor>(),
                 QColor(QStringLiteral("#e2e2e9")));
        // Without this, a title drawn in the dark colour in both appearances would pass.
        QVERIFY(light != QColor(QStringLiteral("#e2e2e9")));
    }

    // Without a portal the desktop's palette decides, and the page follows it while it runs.
    void pageFollowsTheDesktopAppearance() {
        ScreenFixture screen;
        const auto titleColour = [&screen] {
            return screen.find(QStringLiteral("app-title"))->property("color").value<QColor>();
        };
        // The starting point has to be a light page, or the change to dark below would prove
        // nothing.
        QVERIFY(titleColour() != QColor(QStringLiteral("#e2e2e9")));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(QStringLiteral("#202024")));
        QGuiApplication::setPalette(dark);
        screen.settle();
        // The colour is only stored here and compared after the palette is back: a failing check
        // at this point would leave the slot and hand the dark palette to the tests that follow.
        const QColor darkTitle = titleColour();
        QGuiApplication::setPalette(QPalette());
        screen.settle();
        QCOMPARE(darkTitle, QColor(QStringLiteral("#e2e2e9")));
        // The page has to follow the way back too, not only the change to dark.
        QVERIFY(titleColour() != QColor(QStringLiteral("#e2e2e9")));
    }

    void languageMenuOffersEveryLocaleAndSwitches() {
        ScreenFixture screen;
        // A regional locale whose plain language is offered as well: an entry matched by language
        // alone would also tick "fr" in the loop below.
        screen.app->selectLanguage(QStringLiteral("fr-CA"));
        screen.settle();
        // The menu and its entries are made when it first opens, not with the window.
        QVERIFY(!screen.root()->findChild<QObject*>(QStringLiteral("language-menu")));
        screen.click(screen.find(QStringLiteral("language-button")));
        const QObject* menu = screen.root()->findChild<QObject*>(QStringLiteral("language-menu"));
        QVERIFY(menu);
        // A popup counts as opened only when its enter transition is over, so this has to be
        // waited for.
        QTRY_VERIFY(menu->property("opened").toBool());
        // One entry more than there are locales, for "System default" at the top.
        QCOMPARE(menu->property("count").toInt(), int(supportedLocales().size()) + 1);
        QCOMPARE(screen.text(QStringLiteral("language-system")),
                 screen.app->texts()->systemDefaultLanguage());
        QStringList shownTags;
        // Each locale needs an entry on show, and the check mark must be on fr-CA and on no other.
        // The entry's name is passed to QVERIFY2 so that a failure tells which locale is missing.
        for (const SupportedLocale& locale : supportedLocales()) {
            const QString name = QStringLiteral("language-") + locale.tag();
            QVERIFY2(screen.shows(name), qPrintable(name));
            QCOMPARE(screen.find(name)->property("checked").toBool(), locale.tag() == u"fr-CA");
            shownTags << locale.tag();
        }
        // The loop takes its locales from the same list as the menu, so it cannot notice one that
        // has gone from both. The fixed number does, and has to be changed along with the list.
        QCOMPARE(shownTags.size(), 82);
        QCOMPARE(screen.text(QStringLiteral("language-zh-TW")), QStringLiteral("繁體中文（台灣）"));
        // The checked entry is the highlighted one when the menu opens.
        QCOMPARE(menu->property("currentIndex").toInt(), int(shownTags.indexOf("fr-CA")) + 1);

        // Goes from fr-CA to its parent language, so the tag has to be replaced as a whole.
        screen.click(screen.find(QStringLiteral("language-fr")));
        QTRY_COMPARE(screen.app->languageTag(), QStringLiteral("fr"));
        QCOMPARE(screen.app->texts()->localeName(), QStringLiteral("fr"));
    }

    // The menu shuts once a language is picked, marks the choice with a radio mark in the app's
    // colour, and reads right to left in right-to-left languages.
    void languageMenuClosesAfterAPickAndMirrors_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("English") << "en"
                                 << "fr" << false;
        QTest::newRow("Arabic") << "ar"
                                << "de" << true;
    }

    void languageMenuClosesAfterAPickAndMirrors() {
        QFETCH(QString, language);
        QFETCH(bool, mirrored);
        // The language given here reaches the app as the system's, not as a pick: "System default"
        // is the checked entry below.
        ScreenFixture screen(language);
        // The mark's colour is compared with a fixed value of the light scheme.
        screen.setDark(false);
        screen.click(screen.find(QStringLiteral("language-button")));
        const QObject* menu = screen.root()->findChild<QObject*>(QStringLiteral("language-menu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());

        const QQuickItem* system = screen.find(QStringLiteral("language-system"));
        QVERIFY(system->property("checked").toBool());
        QCOMPARE(system->property("mirrored").toBool(), mirrored);
        const QQuickItem* mark = system->property("indicator").value<QQuickItem*>();
        QCOMPARE(mark->objectName(), QStringLiteral("language-mark"));
        QCOMPARE(mark->property("border").value<QObject*>()->property("color").value<QColor>(),
                 QColor(QStringLiteral("#455d91")));
        const QQuickItem* label = system->property("contentItem").value<QQuickItem*>();
        // The label's left padding is not text, so it is added before taking the scene position.
        // Without it the label's edge would be compared instead of the place where the words
        // begin.
        const qreal textStart = label->mapToScene({label->property("leftPadding").toReal(), 0}).x();
        // Left to right, the mark stands before the text and the comparison is false; mirrored, it
        // stands after the text and is true. Both match the row's flag.
        QCOMPARE(mark->mapToScene({}).x() > textStart, mirrored);

        // The entry after "System default".
        screen.click(screen.find(QStringLiteral("language-") + supportedLocales().front().tag()));
        QTRY_COMPARE(screen.app->languageTag(), supportedLocales().front().tag());
        // Closing may run a transition, so the menu can stay visible for a while after the
        // language has changed.
        QTRY_VERIFY(!menu->property("visible").toBool());
    }

    void startingAndEmptyShowThePlaceholder() {
        ScreenFixture screen;
        // No listing has been answered yet, so the page is still starting. That is a different
        // text from the one for an empty listing below.
        QCOMPARE(screen.text(QStringLiteral("placeholder-text")), screen.app->texts()->starting());
        QVERIFY(!screen.find(QStringLiteral("enable-button"))->isEnabled());
        QVERIFY(!screen.shows(QStringLiteral("action-status")));

        // A listing without devices is an answer, not a failure: the help text appears, but no
        // failure card.
        screen.list(QString());
        QCOMPARE(screen.text(QStringLiteral("placeholder-text")), screen.app->texts()->emptyHelp());
        QVERIFY(!screen.shows(QStringLiteral("failure-card")));
        QVERIFY(!screen.find(QStringLiteral("enable-button"))->isEnabled());
    }

    void devicesListedShowTheirStateAndSelection() {
        ScreenFixture screen;
        // In this notation "=" gives a device its name, "?" makes it unauthorized and "~" offline;
        // a bare serial is a ready device without a name.
        screen.list(QStringLiteral("A=Pixel B? C~ D"));
        const AppLocalizations* texts = screen.app->texts();
        QVERIFY(!screen.shows(QStringLiteral("placeholder")));
        QTRY_COMPARE(cardSerials(screen), (QStringList{"A", "B", "C", "D"}));
        QCOMPARE(screen.text(QStringLiteral("device-name"), "A"), QStringLiteral("Pixel"));
        // D was listed without a name, so its card falls back to the general one.
        QCOMPARE(screen.text(QStringLiteral("device-name"), "D"), texts->androidDevice());
        QCOMPARE(screen.text(QStringLiteral("device-status"), "A"), texts->ready());
        QCOMPARE(screen.text(QStringLiteral("device-status"), "B"), texts->unauthorized());
        QCOMPARE(screen.text(QStringLiteral("device-status"), "C"), texts->offline());
        QVERIFY(checkEnabled(screen, "A"));
        QVERIFY(!checkEnabled(screen, "B"));
        QVERIFY(!checkEnabled(screen, "C"));

        // The first listing selects every ready device.
        QVERIFY(screen.find(QStringLiteral("device-check"), "A")->property("checked").toBool());
        // Two of the four: A and D are ready, while B and C cannot be selected.
        QCOMPARE(screen.text(QStringLiteral("action-status")), texts->selectionCount(2));
        // The fourth card starts below the action bar; focus scrolls it into view.
        screen.find(QStringLiteral("device-check"), "D")->forceActiveFocus(Qt::TabFocusReason);
        screen.settle();
        QVERIFY(inViewOfItsList(screen.find(QStringLiteral("device-check"), "D")));
        // Selection now falls from 2 to 1, and with A's click further down to 0, which is the
        // point where Enable has to be disabled.
        screen.click(screen.find(QStringLiteral("device-check"), "D"));
        QVERIFY(!screen.find(QStringLiteral("device-check"), "D")->property("checked").toBool());
        QCOMPARE(screen.text(QStringLiteral("action-status")), texts->selectionCount(1));
        QVERIFY(screen.find(QStringLiteral("enable-button"))->isEnabled());

        screen.click(screen.find(QStringLiteral("device-check"), "A"));
        QVERIFY(!screen.find(QStringLiteral("device-check"), "A")->property("checked").toBool());
        QCOMPARE(screen.text(QStringLiteral("action-status")), texts->selectionCount(0));
        QVERIFY(!screen.find(QStringLiteral("enable-button"))->isEnabled());
    }

    void pollFailureKeepsTheRowsAndDisablesEverything() {
        ScreenFixture screen;
        screen.list(QStringLiteral("A B"));
        select(screen, {"A"});
        // Asks for a new listing, so that the failure on the next line has an open request to
        // answer.
        screen.app->page()->retry();
        screen.bridge.failInventory(AdbIssue::serverUnavailable);
        screen.settle();

        QCOMPARE(screen.text(QStringLiteral("failure-message")),
                 screen.app->texts()->serverUnavailable());
        QVERIFY(screen.shows(QStringLiteral("poll-retry-button")));
        // The cards come from the last good listing and stay in place, but nothing on them can be
        // used while the page does not know whether they still hold.
        QCOMPARE(cardSerials(screen), (QStringList{"A", "B"}));
        QVERIFY(!checkEnabled(screen, "A"));
        QVERIFY(!screen.find(QStringLiteral("select-all-button"))->isEnabled());
        QVERIFY(!screen.find(QStringLiteral("enable-button"))->isEnabled());

        // The count is taken just before the click, so the listings made so far do not matter.
        const int calls = screen.bridge.inventoryCalls();
        screen.click(screen.find(QStringLiteral("poll-retry-button")));
        QCOMPARE(screen.bridge.inventoryCalls(), calls + 1);
        // A good listing takes the failure card away and makes the same cards usable again.
        screen.list(QStringLiteral("A B"));
        QVERIFY(!screen.shows(QStringLiteral("failure-card")));
        QVERIFY(checkEnabled(screen, "A"));
    }

    // Scrolled down a long list, the user sees the failure come into view with its Retry, and a
    // screen reader hears it as an alert; the greyed buttons of the action bar say why.
    void pollFailureComesIntoView_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("middle") << QSize(560, 520);
        QTest::newRow("compact") << QSize(360, 400);
    }

    void pollFailureComesIntoView() {
        QFETCH(QSize, size);
        ScreenFixture screen(QStringLiteral("en"), size);
        QStringList serials;
        for (int i = 1; i <= 20; ++i) {
            // Twenty devices, D1 to D20, are meant to outgrow both window sizes; the contentY
            // check below makes sure that they do.
            serials << QStringLiteral("D%1").arg(i);
        }
        screen.list(serials.join(u' '));
        QQuickItem* list = listOf(screen.find(QStringLiteral("device-card-D20")));
        QVERIFY(list);
        // Scrolls to the very end: with a content height of 2000 and a view of 400, contentY
        // becomes 1600.
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        screen.settle();
        // If the whole list fitted, contentY would be 0 and the failure card would be in view
        // without any scrolling, so the test would prove nothing.
        QVERIFY(list->property("contentY").toReal() > 0);

        screen.app->page()->retry();
        screen.bridge.failInventory(AdbIssue::timedOut);
        screen.settle();

        const QString message = screen.app->texts()->timedOut();
        QVERIFY(inViewOfItsList(screen.find(QStringLiteral("failure-card"))));
        QVERIFY(inViewOfItsList(screen.find(QStringLiteral("poll-retry-button"))));
        const QAccessibleInterface* alert =
            QAccessible::queryAccessibleInterface(screen.find(QStringLiteral("failure-card")));
        QVERIFY(alert);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), message);
        // A disabled button cannot explain itself by being pressed, so the reason has to be in its
        // accessible description.
        const QAccessibleInterface* enable =
            QAccessible::queryAccessibleInterface(screen.find(QStringLiteral("enable-button")));
        QCOMPARE(enable->text(QAccessible::Description), message);
    }

    // The first listing and a retried one may take half a minute when adb does not answer:
    // each shows that it is under way until its answer.
    void waitingShowsAProgressIndicator() {
        ScreenFixture screen;
        QVERIFY(screen.shows(QStringLiteral("starting-spinner")));
        // This answers the listing that the page asks for on its own at the start, so no retry is
        // needed first.
        screen.bridge.failInventory(AdbIssue::serverUnavailable);
        screen.settle();
        QVERIFY(!screen.shows(QStringLiteral("starting-spinner")));
        QVERIFY(!screen.shows(QStringLiteral("poll-retry-spinner")));

        const int calls = screen.bridge.inventoryCalls();
        screen.click(screen.find(QStringLiteral("poll-retry-button")));
        QVERIFY(screen.shows(QStringLiteral("poll-retry-spinner")));
        // A second press while it waits asks for nothing more.
        screen.click(screen.find(QStringLiteral("poll-retry-button")));
        // Two clicks, but one listing more than before.
        QCOMPARE(screen.bridge.inventoryCalls(), calls + 1);
        screen.bridge.failInventory(AdbIssue::serverUnavailable);
        screen.settle();
        QVERIFY(!screen.shows(QStringLiteral("poll-retry-spinner")));
        // A second failure brings Retry back without its spinner, so the user can try again.
        QVERIFY(screen.shows(QStringLiteral("poll-retry-button")));
    }

    void pollFailureBeforeAnyDeviceShowsOnlyTheFailureCard() {
        ScreenFixture screen;
        // The very first answer is a failure, so there are no earlier cards to keep and the
        // failure card takes the place of the "starting" text.
        screen.bridge.failInventory(AdbIssue::missingAdb);
        screen.settle();
        QCOMPARE(screen.text(QStringLiteral("failure-message")), screen.app->texts()->missingAdb());
        QVERIFY(!screen.shows(QStringLiteral("placeholder")));
        QVERIFY(cardSerials(screen).isEmpty());
    }

    void permissionProblemShowsTheUsbMessageWithoutRetry() {
        ScreenFixture screen;
        // The flag adds a USB access problem to a listing that otherwise succeeds. The message
        // therefore appears in the failure card while A stays usable, unlike after a failed
        // listing.
        screen.list(QStringLiteral("A"), true);
        QCOMPARE(screen.text(QStringLiteral("failure-message")), screen.app->texts()->usbAccess());
        QVERIFY(!screen.shows(QStringLiteral("poll-retry-button")));
        QVERIFY(checkEnabled(screen, "A"));
    }

    void batchShowsProgressThenResults() {
        ScreenFixture screen;
        screen.list(QStringLiteral("A B C"));
        const AppLocalizations* texts = screen.app->texts();
        select(screen, {"A", "B", "C"});
        screen.click(screen.find(QStringLiteral("enable-button")));

        // Progress counts the devices answered so far, not those begun: 0 of 3 now, and 1 of 3
        // after A's answer.
        QCOMPARE(screen.text(QStringLiteral("action-status")), texts->batchProgress(0, 3));
        QVERIFY(screen.shows(QStringLiteral("enable-spinner")));
        QVERIFY(!screen.shows(QStringLiteral("enable-wifi-icon")));
        QVERIFY(!screen.find(QStringLiteral("enable-button"))->isEnabled());
        QCOMPARE(screen.text(QStringLiteral("device-status"), "A"), texts->working());

        screen.bridge.answerEnable(QStringLiteral("A"), QStringLiteral("192.168.1.5:5555"));
        screen.settle();
        QCOMPARE(screen.text(QStringLiteral("action-status")), texts->batchProgress(1, 3));
        // Retrying is offered only when the batch is over, even if some devices have already been
        // answered.
        QVERIFY(!screen.shows(QStringLiteral("retry-failed-button")));

        // No address is still a success: B counts as enabled and gets a note in place of its
        // address, while C, rejected, is the one failure.
        screen.bridge.answerEnable(QStringLiteral("B"), std::nullopt);
        screen.bridge.failEnable(QStringLiteral("C"), AdbIssue::rejected);
        screen.settle();

        QCOMPARE(screen.text(QStringLiteral("device-status"), "A"), texts->enabled());
        QCOMPARE(screen.text(QStringLiteral("device-address"), "A"),
                 QStringLiteral("192.168.1.5:5555"));
        QVERIFY(screen.shows(QStringLiteral("missing-address"), "B"));
        QVERIFY(!screen.shows(QStringLiteral("device-address"), "B"));
        QCOMPARE(screen.text(QStringLiteral("device-status"), "C"), texts->rejected());
        // After the batch the check boxes are compared with the page's own rows. A box that kept a
        // state of its own after being clicked would differ here.
        for (const DeviceRow& row : screen.app->page()->rows()->rows()) {
            QCOMPARE(screen.find(QStringLiteral("device-check"), row.serial)
                         ->property("checked")
                         .toBool(),
                     row.selected);
        }
        // A and B make 2 of 3, although B has no address.
        QCOMPARE(screen.text(QStringLiteral("action-summary")), texts->enabledSummary(2, 3));
        QVERIFY(screen.shows(QStringLiteral("retry-failed-button")));
        QVERIFY(screen.shows(QStringLiteral("enable-wifi-icon")));

        screen.click(screen.find(QStringLiteral("copy-address-button"), "A"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("192.168.1.5:5555"));
        QCOMPARE(screen.text(QStringLiteral("snack-bar-text")), texts->addressCopied());

        screen.click(screen.find(QStringLiteral("retry-failed-button")));
        // Three calls from the batch and one from the retry. Only C is asked again, since A and B
        // are done.
        QCOMPARE(screen.bridge.enableCalls().size(), 4);
        QCOMPARE(screen.bridge.enableCalls().last().serial, QStringLiteral("C"));
    }

    // The Wi-Fi connection's line on an enabled device's card, in each of its states (a failed
    // connect takes the card's status line); the address and its copy button stay throughout, and
    // the action keeps its place, disabled while the connection changes. The buttons are read with
    // the device's name; their labels stay short.
    void wirelessRowStates_data() {
        // The "statusLine" column is the object name of the item that carries the message, and the
        // two key columns name texts to look up in the localizations. The "outcome" column is only
        // a word that the test turns into bridge answers.
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("unplugged");
        QTest::addColumn<QString>("statusLine");
        QTest::addColumn<QString>("statusKey");
        QTest::addColumn<bool>("spinner");
        QTest::addColumn<QString>("actionKey");
        QTest::addColumn<bool>("actionEnabled");
        QTest::newRow("connecting") << "pending" << false << "wireless-status"
                                    << "wifiConnecting" << true << "wifiConnect" << false;
        QTest::newRow("connected") << "connected" << false << "wireless-status"
                                   << "wifiConnected" << false << "wifiDisconnect" << true;
        QTest::newRow("connected, unplugged")
            << "connected" << true << "wireless-status"
            << "wifiStillConnected" << false << "wifiDisconnect" << true;
        QTest::newRow("disconnected") << "disconnected" << false << "wireless-status"
                                      << "wifiDisconnected" << false << "wifiConnect" << true;
        QTest::newRow("unreachable") << "unreachable" << false << "device-status"
                                     << "wifiUnreachable" << false << "wifiConnect" << true;
        QTest::newRow("to be allowed on the device")
            << "unauthorized" << false << "device-status"
            << "wifiUnauthorized" << false << "wifiConnect" << true;
        QTest::newRow("lost, unplugged") << "lost" << true << "wireless-status"
                                         << "wifiConnectionLost" << false << "wifiConnect" << true;
    }

    void wirelessRowStates() {
        QFETCH(QString, outcome);
        QFETCH(bool, unplugged);
        QFETCH(QString, statusLine);
        QFETCH(QString, statusKey);
        QFETCH(bool, spinner);
        QFETCH(QString, actionKey);
        QFETCH(bool, actionEnabled);
        ScreenFixture screen;
        // Has to be set before A is enabled, because the connect follows from the enable answer
        // and is to wait for the answer given below.
        screen.bridge.holdConnects = true;
        screen.list(QStringLiteral("A=Pixel_7 B"));
        select(screen, {"A"});
        screen.click(screen.find(QStringLiteral("enable-button")));
        screen.bridge.answerEnable(QStringLiteral("A"), QStringLiteral("10.0.0.7:5555"));
        screen.settle();
        const QString address = QStringLiteral("10.0.0.7:5555");
        // Three kinds of answer: a failure with its reason, none at all for "pending", and a
        // success for the rest. So "disconnected" and "lost" both start out as a working
        // connection.
        if (outcome == u"unreachable") {
            screen.bridge.answerConnect(address, ConnectIssue::unreachable);
        } else if (outcome == u"unauthorized") {
            screen.bridge.answerConnect(address, ConnectIssue::unauthorized);
        } else if (outcome != u"pending") {
            screen.bridge.answerConnect(address);
        }
        screen.settle();
        // The first press of the action is a Disconnect here, as the device is connected at this
        // point.
        if (outcome == u"disconnected") {
            screen.click(screen.find(QStringLiteral("wireless-action"), "A"));
            screen.bridge.answerDisconnect(address);
            screen.settle();
        }
        if (unplugged) {
            // A listing with only B in it is what pulling A's cable looks like to the page.
            screen.poll(QStringLiteral("B"));
        }
        if (outcome == u"lost") {
            // Once A is off USB, the page asks adb which wireless devices it has. An empty answer
            // means that the connection is gone; the row "connected, unplugged" gets no such
            // answer and still reads as connected.
            QTRY_COMPARE(screen.bridge.wirelessListingCalls(), 1);
            screen.bridge.answerWirelessDevices({});
            screen.settle();
        }

        const AppLocalizations* texts = screen.app->texts();
        // The same text on the wrong line of the card would fail too, since the row says which
        // item has to show it.
        QTRY_COMPARE(screen.text(statusLine, "A"), texts->text(statusKey));
        QCOMPARE(screen.shows(QStringLiteral("wireless-spinner"), "A"), spinner);
        QCOMPARE(screen.text(QStringLiteral("device-address"), "A"), address);
        QCOMPARE(accessibleName(screen.find(QStringLiteral("copy-address-button"), "A")),
                 texts->copyDeviceAddress(QStringLiteral("Pixel_7")));
        QQuickItem* action = screen.find(QStringLiteral("wireless-action"), "A");
        QVERIFY(action);
        QCOMPARE(action->property("shownText").toString(), texts->text(actionKey));
        QCOMPARE(accessibleName(action),
                 actionKey == u"wifiConnect"
                     ? texts->wifiConnectDevice(QStringLiteral("Pixel_7"))
                     : texts->wifiDisconnectDevice(QStringLiteral("Pixel_7")));
        QCOMPARE(action->isEnabled(), actionEnabled);
        // The "pending" row ends here, as its button cannot be pressed.
        if (!actionEnabled) {
            return;
        }
        // Enabling A has led to a connect already, so a last call with the right address would not
        // show that the click did anything; the count has to grow by one. Where the button says
        // Disconnect, no disconnect has been asked for before, and the last call is proof enough.
        const qsizetype callsBefore = screen.bridge.connectCalls().size();
        screen.click(action);
        const QStringList calls = actionKey == u"wifiConnect" ? screen.bridge.connectCalls()
                                                              : screen.bridge.disconnectCalls();
        QCOMPARE(calls.last(), address);
        if (actionKey == u"wifiConnect") {
            QCOMPARE(calls.size(), callsBefore + 1);
        }
    }

    // A port variable that adb refuses is the connect's reason, with the value as it is set.
    void invalidServerPortIsTheConnectsReason() {
        qputenv("ANDROID_ADB_SERVER_PORT", "5038x");
        // Unsets the variable however the slot is left, including by a failed check, so that later
        // tests do not run with it.
        const auto unset = qScopeGuard([] { qunsetenv("ANDROID_ADB_SERVER_PORT"); });
        ScreenFixture screen;
        screen.bridge.holdConnects = true;
        screen.list(QStringLiteral("A"));
        select(screen, {"A"});
        screen.click(screen.find(QStringLiteral("enable-button")));
        const QString address = QStringLiteral("10.0.0.7:5555");
        screen.bridge.answerEnable(QStringLiteral("A"), address);
        screen.settle();
        screen.bridge.answerConnect(address, ConnectIssue::invalidServerPort);
        screen.settle();
        QTRY_COMPARE(screen.text(QStringLiteral("device-status"), "A"),
                     screen.app->texts()->invalidServerPort(QStringLiteral("5038x")));
        // Both sides of the comparison above come from the same text function, so a message that
        // left the value out would pass there. This line catches it.
        QVERIFY(screen.text(QStringLiteral("device-status"), "A").contains(u"5038x"));
    }

    // Disconnect shows that it is under way and is disabled meanwhile; a failure
    // says so on the card's status line, and Disconnect can be pressed again.
    void disconnectUnderWayThenFailed() {
        ScreenFixture screen;
        screen.bridge.holdConnects = true;
        screen.list(QStringLiteral("A"));
        select(screen, {"A"});
        screen.click(screen.find(QStringLiteral("enable-button")));
        const QString address = QStringLiteral("10.0.0.7:5555");
        screen.bridge.answerEnable(QStringLiteral("A"), address);
        screen.settle();
        screen.bridge.answerConnect(address);
        screen.settle();
        const AppLocalizations* texts = screen.app->texts();

        QQuickItem* action = screen.find(QStringLiteral("wireless-action"), "A");
        screen.click(action);
        QTRY_COMPARE(screen.text(QStringLiteral("wireless-status"), "A"),
                     texts->text(QStringLiteral("wifiDisconnecting")));
        QVERIFY(screen.shows(QStringLiteral("wireless-spinner"), "A"));
        // Looked up again after each change of state, so that the checks do not rest on an item
        // found for the earlier one.
        action = screen.find(QStringLiteral("wireless-action"), "A");
        QCOMPARE(action->property("shownText").toString(),
                 texts->text(QStringLiteral("wifiDisconnect")));
        QVERIFY(!action->isEnabled());
        // One call so far, which the list after the second press extends to two for the same
        // address.
        QCOMPARE(screen.bridge.disconnectCalls(), QStringList{address});

        screen.bridge.failDisconnect(address, AdbIssue::timedOut);
        screen.settle();
        QTRY_COMPARE(screen.text(QStringLiteral("device-status"), "A"),
                     texts->text(QStringLiteral("wifiDisconnectFailed")));
        action = screen.find(QStringLiteral("wireless-action"), "A");
        QVERIFY(action->isEnabled());
        screen.click(action);
        QCOMPARE(screen.bridge.disconnectCalls(), (QStringList{address, address}));
    }

    // The disabled Enable button's label: on-surface at 38 % over on-surface at 12 %, as
    // Material gives it, in both appearances.
    void disabledEnableLabelIsLegible_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void disabledEnableLabelIsLegible() {
        QFETCH(bool, dark);
        ScreenFixture screen;
        screen.setDark(dark);
        screen.list(QStringLiteral("A"));
        // The first listing selects A by itself, so the selection has to be cleared to get a
        // disabled button.
        screen.app->page()->clearSelection();
        screen.settle();
        const QQuickItem* button = screen.find(QStringLiteral("enable-button"));
        QVERIFY(!button->isEnabled());
        const QString label = button->property("text").toString();
        const auto texts = button->findChildren<QQuickItem*>();
        // The label is an inner item of the button without a name to find it by, so it is picked
        // by its type and by having the button's text.
        const auto labelItem = std::find_if(texts.begin(), texts.end(), [&](QQuickItem* item) {
            return item->inherits("QQuickText") && item->property("text").toString() == label;
        });
        QVERIFY(labelItem != texts.end());
        const QColor bar =
            screen.find(QStringLiteral("action-bar"))->property("fill").value<QColor>();
        // The layers are combined from the bottom up: the button's background over the opaque bar,
        // and then the label over that result. Doing it in another order would give colours that
        // are never on screen.
        const QColor fill = over(
            button->property("background").value<QQuickItem*>()->property("color").value<QColor>(),
            bar);
        const QColor text = over((*labelItem)->property("color").value<QColor>(), fill);
        // The lower bound keeps the label readable. The upper one, the WCAG minimum for normal
        // text, makes sure that it still looks disabled. With pure black on white the fill is 0.88
        // and the text about 0.55 in each channel, a contrast of about 2.6.
        QVERIFY2(contrast(text, fill) > 2.2, qPrintable(QString::number(contrast(text, fill))));
        QVERIFY2(contrast(text, fill) < 4.5, qPrintable(QString::number(contrast(text, fill))));
    }

    // The whole card is the check box's target; the buttons on it keep their own clicks.
    void clickAnywhereOnACardTogglesIt() {
        ScreenFixture screen;
        screen.list(QStringLiteral("A=Pixel B"));
        // Both devices are selected from the first listing, so this click on the name takes A out
        // (2 to 1) and the one on the status line puts it back (1 to 2).
        screen.click(screen.find(QStringLiteral("device-name"), "A"));
        QVERIFY(!screen.find(QStringLiteral("device-check"), "A")->property("checked").toBool());
        QCOMPARE(screen.app->page()->view().selectedCount, 1);
        screen.click(screen.find(QStringLiteral("device-status"), "A"));
        QCOMPARE(screen.app->page()->view().selectedCount, 2);
    }

    void selectAllLabelFollowsTheSelection() {
        ScreenFixture screen;
        screen.list(QStringLiteral("A"));
        // With a single device there is nothing to gain from selecting all, so the button is not
        // shown.
        QVERIFY(!screen.shows(QStringLiteral("select-all-button")));

        screen.poll(QStringLiteral("A B"));
        const AppLocalizations* texts = screen.app->texts();
        screen.app->page()->clearSelection();
        screen.settle();
        QCOMPARE(screen.text(QStringLiteral("select-all-button")), texts->selectAll());
        // Part of the devices selected still reads "select all"; only the full selection turns the
        // button into "clear".
        select(screen, {"A"});
        QCOMPARE(screen.text(QStringLiteral("select-all-button")), texts->selectAll());

        screen.click(screen.find(QStringLiteral("select-all-button")));
        QCOMPARE(screen.text(QStringLiteral("select-all-button")), texts->clearSelection());
        QCOMPARE(screen.app->page()->view().selectedCount, 2);

        screen.click(screen.find(QStringLiteral("select-all-button")));
        QCOMPARE(screen.app->page()->view().selectedCount, 0);
        QCOMPARE(screen.text(QStringLiteral("select-all-button")), texts->selectAll());
    }

    void unpluggedEnabledDeviceStaysAfterTheAttachedOnes() {
        ScreenFixture screen;
        screen.list(QStringLiteral("A=Pixel B"));
        select(screen, {"A"});
        screen.app->page()->enableSelected();
        screen.settle();
        screen.bridge.answerEnable(QStringLiteral("A"), QStringLiteral("10.0.0.7:5555"));
        screen.settle();

        // A is missing from this listing, but its card stays because it was enabled and its
        // address is still of use. It moves below the attached devices, B and C.
        screen.poll(QStringLiteral("B C"));
        // The cards move once the list has laid them out again.
        QTRY_COMPARE(cardSerials(screen), (QStringList{"B", "C", "A"}));
        // The name comes from the earlier listing, as the current one no longer has A.
        QCOMPARE(screen.text(QStringLiteral("device-name"), "A"), QStringLiteral("Pixel"));
        QCOMPARE(screen.text(QStringLiteral("device-address"), "A"),
                 QStringLiteral("10.0.0.7:5555"));
        QVERIFY(screen.shows(QStringLiteral("copy-address-button"), "A"));
        QVERIFY(!checkEnabled(screen, "A"));
        QCOMPARE(screen.text(QStringLiteral("unplugged-label"), "A"),
                 screen.app->texts()->unpluggedFromUsb());
        QVERIFY(!screen.shows(QStringLiteral("unplugged-label"), "B"));

        // Back, but offline: the state, not the old address; ready again: the address again.
        screen.poll(QStringLiteral("A~ B C"));
        QCOMPARE(screen.text(QStringLiteral("device-status"), "A"), screen.app->texts()->offline());
        QVERIFY(!screen.shows(QStringLiteral("device-address"), "A"));
        QVERIFY(!screen.shows(QStringLiteral("unplugged-label"), "A"));
        screen.poll(QStringLiteral("A B C"));
        QCOMPARE(screen.text(QStringLiteral("device-address"), "A"),
                 QStringLiteral("10.0.0.7:5555"));
    }

    void deviceTextsAreShownLiterally() {
        // The device's name holds an image whose address points at this local server. If the label
        // read the name as rich text, loading the image would show up here as a connection.
        QTcpServer trap;
        QVERIFY(trap.listen(QHostAddress::LocalHost));
        const QString name =
            QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:%1/\">").arg(trap.serverPort());
        ScreenFixture screen;
        // The name is passed to the bridge directly, since it contains spaces and "=", which the
        // short listing notation uses as separators.
        screen.bridge.answerInventory({{usbDevice(QStringLiteral("A"), UsbState::ready, name)}});
        screen.settle();
        QQuickItem* label = screen.find(QStringLiteral("device-name"), "A");
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), name);
        // Rich text would lay out as one bold "x"; plain text is the whole markup, and wide.
        QVERIFY(label->property("lineCount").toInt() >= 1);
        QVERIFY(label->property("implicitWidth").toReal() > 100);
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        // Drawing the window gives a rich text label every chance to start loading before the
        // server is looked at.
        screen.grab();
        screen.settle();
        QVERIFY(!trap.hasPendingConnections());
        // A timeout of 0 takes one last look for a connection without waiting for it.
        QVERIFY(!trap.waitForNewConnection(0));
    }
};

// Gives the program its main function, which runs the slots. The moc file included after it is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DevicePageStatesTest)
#include "tst_device_page_states.moc"
