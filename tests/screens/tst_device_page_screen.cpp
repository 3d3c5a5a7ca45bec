#include "DeviceListing.h"
#include "EventLoopDrain.h"
#include "ScreenFixture.h"

#include "adb/AdbIssue.h"
#include "l10n/SupportedLocale.h"

#include <cmath>

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

void select(ScreenFixture& screen, const QStringList& serials) {
    for (const QString& serial : serials) {
        screen.app->page()->setSelected(keyOf(serial), true);
    }
    drainEventLoop();
}

// The serials of the cards shown, top to bottom.
QStringList cardSerials(const ScreenFixture& screen) {
    QList<QQuickItem*> cards;
    for (QQuickItem* serial : screen.findAll(QStringLiteral("device-serial"))) {
        cards.append(serial);
    }
    std::sort(cards.begin(), cards.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({}).y() < b->mapToScene({}).y();
    });
    QStringList serials;
    for (QQuickItem* label : cards) {
        serials.append(label->property("text").toString().mid(1));
    }
    return serials;
}

bool checkEnabled(const ScreenFixture& screen, const QString& serial) {
    const QQuickItem* box = screen.find(QStringLiteral("device-check"), serial);
    return box && box->isEnabled();
}

// A colour with its alpha laid over an opaque one.
QColor over(const QColor& top, const QColor& below) {
    const auto mix = [&](float a, float b) { return a * top.alphaF() + b * (1 - top.alphaF()); };
    return QColor::fromRgbF(mix(top.redF(), below.redF()), mix(top.greenF(), below.greenF()),
                            mix(top.blueF(), below.blueF()));
}

double relativeLuminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A focused control by its objectName, with the serial of the device card or the name of the
// help card it is on, if any.
QString focusName(const QQuickItem* item) {
    for (const QQuickItem* card = item; card; card = card->parentItem()) {
        const QString cardName = card->objectName();
        if (cardName.startsWith(u"device-card-")) {
            return item->objectName() + u' ' + cardName.mid(12);
        }
        if (cardName.endsWith(u"-card") && card != item) {
            return item->objectName() + u' ' + cardName;
        }
    }
    return item->objectName();
}

bool showsFocusRing(const QQuickItem* item) {
    const auto rings = item->findChildren<QQuickItem*>(QStringLiteral("focus-ring"));
    return std::any_of(rings.begin(), rings.end(), [item](const QQuickItem* ring) {
        return ring->isVisible() && ring->parentItem() == item;
    });
}

// The scrolling list that holds the item, if one does.
QQuickItem* listOf(const QQuickItem* item) {
    for (QQuickItem* list = item->parentItem(); list; list = list->parentItem()) {
        if (list->inherits("QQuickFlickable")) {
            return list;
        }
    }
    return nullptr;
}

// Whether the whole item shows inside the scrolling list that holds it, if one does.
bool inViewOfItsList(const QQuickItem* item) {
    const QQuickItem* list = listOf(item);
    if (!list) {
        return true;
    }
    const QRectF box = item->mapRectToItem(list, QRectF({}, item->size()));
    return box.top() >= 0 && box.bottom() <= list->height();
}

QRectF sceneBox(const QQuickItem* item) {
    return item->mapRectToScene(QRectF({}, item->size()));
}

// Scrolls the list that holds the item by that much; the result is clamped to the list's ends.
void scrollBy(QQuickItem* item, qreal distance) {
    QQuickItem* list = listOf(item);
    QVERIFY(list);
    const qreal end = list->property("contentHeight").toReal() - list->height();
    const qreal contentY = list->property("contentY").toReal() + distance;
    list->setProperty("contentY", std::clamp(contentY, 0.0, std::max(0.0, end)));
    drainEventLoop();
}

// A listing of that many ready devices, D01 to Dnn.
QString readyDevices(int count) {
    QStringList serials;
    for (int i = 1; i <= count; ++i) {
        serials << QStringLiteral("D%1").arg(i, 2, 10, QChar(u'0'));
    }
    return serials.join(u' ');
}

// The texts in the scene that are cut short, or that break a word to fit their width; a
// zero-width space marks where a link may break.
QStringList cutTexts(const QQuickItem* scope) {
    QStringList cut;
    const QList<QQuickItem*> children = scope->childItems();
    for (const QQuickItem* child : children) {
        if (!child->isVisible()) {
            continue;
        }
        if (child->inherits("QQuickText") && child->width() > 0) {
            const QString text = child->property("text").toString();
            const QFontMetricsF metrics(child->property("font").value<QFont>());
            const qreal room = child->width() - child->property("leftPadding").toReal() -
                               child->property("rightPadding").toReal();
            const QStringList words = text.split(
                QRegularExpression(QStringLiteral("[\\s\\x{200b}]+")), Qt::SkipEmptyParts);
            const bool wordBroken = std::any_of(words.begin(), words.end(), [&](const QString& w) {
                return metrics.horizontalAdvance(w) > room + 1;
            });
            if (child->property("truncated").toBool() || wordBroken) {
                cut << text;
            }
        }
        cut << cutTexts(child);
    }
    return cut;
}

bool wholeInWindow(const ScreenFixture& screen, const QQuickItem* item) {
    const QRectF box = item->mapRectToScene(QRectF({}, item->size()));
    return QRectF({}, QSizeF(screen.view.size())).contains(box) && inViewOfItsList(item);
}

// Presses Tab (or Shift+Tab) until the focus comes back round, and names each control reached.
QStringList tabStops(ScreenFixture& screen, Qt::KeyboardModifiers modifiers) {
    QStringList stops;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(&screen.view, Qt::Key_Tab, modifiers);
        drainEventLoop();
        const QQuickItem* focused = screen.view.activeFocusItem();
        if (!focused) {
            return stops << QStringLiteral("(nothing)");
        }
        const QString name = focusName(focused);
        if (!stops.isEmpty() && name == stops.first()) {
            return stops;
        }
        if (!showsFocusRing(focused)) {
            return stops << name + QStringLiteral(" (no focus ring)");
        }
        if (!inViewOfItsList(focused)) {
            return stops << name + QStringLiteral(" (scrolled out of view)");
        }
        stops << name;
    }
    return stops;
}

} // namespace

class DevicePageScreenTest : public QObject {
    Q_OBJECT

private slots:
    void appearanceChangeRecoloursTexts() {
        ScreenFixture screen;
        screen.list(QStringLiteral("A"));
        screen.setDark(false);
        const QColor light =
            screen.find(QStringLiteral("app-title"))->property("color").value<QColor>();
        screen.setDark(true);
        // The generated dark scheme's on-surface colour.
        QCOMPARE(screen.find(QStringLiteral("app-title"))->property("color").value<QColor>(),
                 QColor(QStringLiteral("#e2e2e9")));
        QVERIFY(light != QColor(QStringLiteral("#e2e2e9")));
    }

    // Without a portal the desktop's palette decides, and the page follows it while it runs.
    void pageFollowsTheDesktopAppearance() {
        ScreenFixture screen;
        const auto titleColour = [&screen] {
            return screen.find(QStringLiteral("app-title"))->property("color").value<QColor>();
        };
        QVERIFY(titleColour() != QColor(QStringLiteral("#e2e2e9")));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(QStringLiteral("#202024")));
        QGuiApplication::setPalette(dark);
        drainEventLoop();
        const QColor darkTitle = titleColour();
        QGuiApplication::setPalette(QPalette());
        drainEventLoop();
        QCOMPARE(darkTitle, QColor(QStringLiteral("#e2e2e9")));
        QVERIFY(titleColour() != QColor(QStringLiteral("#e2e2e9")));
    }

    void languageMenuOffersEveryLocaleAndSwitches() {
        ScreenFixture screen;
        screen.app->selectLanguage(QStringLiteral("fr-CA"));
        drainEventLoop();
        // The menu and its entries are made when it first opens, not with the window.
        QVERIFY(!screen.root()->findChild<QObject*>(QStringLiteral("language-menu")));
        screen.click(screen.find(QStringLiteral("language-button")));
        const QObject* menu = screen.root()->findChild<QObject*>(QStringLiteral("language-menu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(menu->property("count").toInt(), int(supportedLocales().size()) + 1);
        QCOMPARE(screen.text(QStringLiteral("language-system")),
                 screen.app->texts()->systemDefaultLanguage());
        QStringList shownTags;
        for (const SupportedLocale& locale : supportedLocales()) {
            const QString name = QStringLiteral("language-") + locale.tag();
            QVERIFY2(screen.shows(name), qPrintable(name));
            QCOMPARE(screen.find(name)->property("checked").toBool(), locale.tag() == u"fr-CA");
            shownTags << locale.tag();
        }
        QCOMPARE(shownTags.size(), 82);
        QCOMPARE(screen.text(QStringLiteral("language-zh-TW")), QStringLiteral("繁體中文（台灣）"));
        // The checked entry is the highlighted one when the menu opens.
        QCOMPARE(menu->property("currentIndex").toInt(), int(shownTags.indexOf("fr-CA")) + 1);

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
        ScreenFixture screen(language);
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
        const qreal textStart = label->mapToScene({label->property("leftPadding").toReal(), 0}).x();
        QCOMPARE(mark->mapToScene({}).x() > textStart, mirrored);

        // The entry after "System default".
        screen.click(screen.find(QStringLiteral("language-") + supportedLocales().front().tag()));
        QTRY_COMPARE(screen.app->languageTag(), supportedLocales().front().tag());
        QTRY_VERIFY(!menu->property("visible").toBool());
    }

    void startingAndEmptyShowThePlaceholder() {
        ScreenFixture screen;
        QCOMPARE(screen.text(QStringLiteral("placeholder-text")), screen.app->texts()->starting());
        QVERIFY(!screen.find(QStringLiteral("enable-button"))->isEnabled());
        QVERIFY(!screen.shows(QStringLiteral("action-status")));

        screen.list(QString());
        QCOMPARE(screen.text(QStringLiteral("placeholder-text")), screen.app->texts()->emptyHelp());
        QVERIFY(!screen.shows(QStringLiteral("failure-card")));
        QVERIFY(!screen.find(QStringLiteral("enable-button"))->isEnabled());
    }

    void devicesListedShowTheirStateAndSelection() {
        ScreenFixture screen;
        screen.list(QStringLiteral("A=Pixel B? C~ D"));
        const AppLocalizations* texts = screen.app->texts();
        QVERIFY(!screen.shows(QStringLiteral("placeholder")));
        QTRY_COMPARE(cardSerials(screen), (QStringList{"A", "B", "C", "D"}));
        QCOMPARE(screen.text(QStringLiteral("device-name"), "A"), QStringLiteral("Pixel"));
        QCOMPARE(screen.text(QStringLiteral("device-name"), "D"), texts->androidDevice());
        QCOMPARE(screen.text(QStringLiteral("device-status"), "A"), texts->ready());
        QCOMPARE(screen.text(QStringLiteral("device-status"), "B"), texts->unauthorized());
        QCOMPARE(screen.text(QStringLiteral("device-status"), "C"), texts->offline());
        QVERIFY(checkEnabled(screen, "A"));
        QVERIFY(!checkEnabled(screen, "B"));
        QVERIFY(!checkEnabled(screen, "C"));

        // The first listing selects every ready device.
        QVERIFY(screen.find(QStringLiteral("device-check"), "A")->property("checked").toBool());
        QCOMPARE(screen.text(QStringLiteral("action-status")), texts->selectionCount(2));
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
        screen.app->page()->retry();
        screen.bridge.failInventory(AdbIssue::serverUnavailable);
        drainEventLoop();

        QCOMPARE(screen.text(QStringLiteral("failure-message")),
                 screen.app->texts()->serverUnavailable());
        QVERIFY(screen.shows(QStringLiteral("poll-retry-button")));
        QCOMPARE(cardSerials(screen), (QStringList{"A", "B"}));
        QVERIFY(!checkEnabled(screen, "A"));
        QVERIFY(!screen.find(QStringLiteral("select-all-button"))->isEnabled());
        QVERIFY(!screen.find(QStringLiteral("enable-button"))->isEnabled());

        const int calls = screen.bridge.inventoryCalls();
        screen.click(screen.find(QStringLiteral("poll-retry-button")));
        QCOMPARE(screen.bridge.inventoryCalls(), calls + 1);
        screen.list(QStringLiteral("A B"));
        QVERIFY(!screen.shows(QStringLiteral("failure-card")));
        QVERIFY(checkEnabled(screen, "A"));
    }

    // The first listing and a retried one may take half a minute when adb does not answer:
    // each shows that it is under way until its answer.
    void waitingShowsAProgressIndicator() {
        ScreenFixture screen;
        QVERIFY(screen.shows(QStringLiteral("starting-spinner")));
        screen.bridge.failInventory(AdbIssue::serverUnavailable);
        drainEventLoop();
        QVERIFY(!screen.shows(QStringLiteral("starting-spinner")));
        QVERIFY(!screen.shows(QStringLiteral("poll-retry-spinner")));

        const int calls = screen.bridge.inventoryCalls();
        screen.click(screen.find(QStringLiteral("poll-retry-button")));
        QVERIFY(screen.shows(QStringLiteral("poll-retry-spinner")));
        // A second press while it waits asks for nothing more.
        screen.click(screen.find(QStringLiteral("poll-retry-button")));
        QCOMPARE(screen.bridge.inventoryCalls(), calls + 1);
        screen.bridge.failInventory(AdbIssue::serverUnavailable);
        drainEventLoop();
        QVERIFY(!screen.shows(QStringLiteral("poll-retry-spinner")));
        QVERIFY(screen.shows(QStringLiteral("poll-retry-button")));
    }

    void pollFailureBeforeAnyDeviceShowsOnlyTheFailureCard() {
        ScreenFixture screen;
        screen.bridge.failInventory(AdbIssue::missingAdb);
        drainEventLoop();
        QCOMPARE(screen.text(QStringLiteral("failure-message")), screen.app->texts()->missingAdb());
        QVERIFY(!screen.shows(QStringLiteral("placeholder")));
        QVERIFY(cardSerials(screen).isEmpty());
    }

    void permissionProblemShowsTheUsbMessageWithoutRetry() {
        ScreenFixture screen;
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

        QCOMPARE(screen.text(QStringLiteral("action-status")), texts->batchProgress(0, 3));
        QVERIFY(screen.shows(QStringLiteral("enable-spinner")));
        QVERIFY(!screen.shows(QStringLiteral("enable-wifi-icon")));
        QVERIFY(!screen.find(QStringLiteral("enable-button"))->isEnabled());
        QCOMPARE(screen.text(QStringLiteral("device-status"), "A"), texts->working());

        screen.bridge.answerEnable(QStringLiteral("A"), QStringLiteral("192.168.1.5:5555"));
        drainEventLoop();
        QCOMPARE(screen.text(QStringLiteral("action-status")), texts->batchProgress(1, 3));
        QVERIFY(!screen.shows(QStringLiteral("retry-failed-button")));

        screen.bridge.answerEnable(QStringLiteral("B"), std::nullopt);
        screen.bridge.failEnable(QStringLiteral("C"), AdbIssue::rejected);
        drainEventLoop();

        QCOMPARE(screen.text(QStringLiteral("device-status"), "A"), texts->enabled());
        QCOMPARE(screen.text(QStringLiteral("device-address"), "A"),
                 QStringLiteral("192.168.1.5:5555"));
        QVERIFY(screen.shows(QStringLiteral("missing-address"), "B"));
        QVERIFY(!screen.shows(QStringLiteral("device-address"), "B"));
        QCOMPARE(screen.text(QStringLiteral("device-status"), "C"), texts->rejected());
        for (const DeviceRow& row : screen.app->page()->rows()->rows()) {
            QCOMPARE(screen.find(QStringLiteral("device-check"), row.serial)
                         ->property("checked")
                         .toBool(),
                     row.selected);
        }
        QCOMPARE(screen.text(QStringLiteral("action-summary")), texts->enabledSummary(2, 3));
        QVERIFY(screen.shows(QStringLiteral("retry-failed-button")));
        QVERIFY(screen.shows(QStringLiteral("enable-wifi-icon")));

        screen.click(screen.find(QStringLiteral("copy-address-button"), "A"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("192.168.1.5:5555"));
        QCOMPARE(screen.text(QStringLiteral("snack-bar-text")), texts->addressCopied());

        screen.click(screen.find(QStringLiteral("retry-failed-button")));
        QCOMPARE(screen.bridge.enableCalls().size(), 4);
        QCOMPARE(screen.bridge.enableCalls().last().serial, QStringLiteral("C"));
    }

    // The Wi-Fi connection's line on an enabled device's card, in each of its states; the
    // address and its copy button stay throughout.
    void wirelessRowStates_data() {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("unplugged");
        QTest::addColumn<QString>("statusKey");
        QTest::addColumn<bool>("spinner");
        QTest::addColumn<QString>("actionKey");
        QTest::newRow("connecting") << "pending" << false << "wifiConnecting" << true << "";
        QTest::newRow("connected")
            << "connected" << false << "wifiConnected" << false << "wifiDisconnect";
        QTest::newRow("connected, unplugged")
            << "connected" << true << "wifiStillConnected" << false << "wifiDisconnect";
        QTest::newRow("unreachable")
            << "unreachable" << false << "wifiUnreachable" << false << "wifiConnect";
        QTest::newRow("to be allowed on the device")
            << "unauthorized" << false << "wifiUnauthorized" << false << "wifiConnect";
        QTest::newRow("lost, unplugged")
            << "lost" << true << "wifiConnectionLost" << false << "wifiConnect";
    }

    void wirelessRowStates() {
        QFETCH(QString, outcome);
        QFETCH(bool, unplugged);
        QFETCH(QString, statusKey);
        QFETCH(bool, spinner);
        QFETCH(QString, actionKey);
        ScreenFixture screen;
        screen.bridge.holdConnects = true;
        screen.list(QStringLiteral("A B"));
        select(screen, {"A"});
        screen.click(screen.find(QStringLiteral("enable-button")));
        screen.bridge.answerEnable(QStringLiteral("A"), QStringLiteral("10.0.0.7:5555"));
        drainEventLoop();
        const QString address = QStringLiteral("10.0.0.7:5555");
        if (outcome == u"unreachable") {
            screen.bridge.answerConnect(address, ConnectIssue::unreachable);
        } else if (outcome == u"unauthorized") {
            screen.bridge.answerConnect(address, ConnectIssue::unauthorized);
        } else if (outcome != u"pending") {
            screen.bridge.answerConnect(address);
        }
        drainEventLoop();
        if (unplugged) {
            screen.poll(QStringLiteral("B"));
        }
        if (outcome == u"lost") {
            QTRY_COMPARE(screen.bridge.wirelessListingCalls(), 1);
            screen.bridge.answerWirelessDevices({});
            drainEventLoop();
        }

        const AppLocalizations* texts = screen.app->texts();
        QTRY_COMPARE(screen.text(QStringLiteral("wireless-status"), "A"), texts->text(statusKey));
        QCOMPARE(screen.shows(QStringLiteral("wireless-spinner"), "A"), spinner);
        QCOMPARE(screen.text(QStringLiteral("device-address"), "A"), address);
        QVERIFY(screen.shows(QStringLiteral("copy-address-button"), "A"));
        QCOMPARE(screen.shows(QStringLiteral("wireless-action"), "A"), !actionKey.isEmpty());
        if (actionKey.isEmpty()) {
            return;
        }
        QCOMPARE(screen.text(QStringLiteral("wireless-action"), "A"), texts->text(actionKey));
        screen.click(screen.find(QStringLiteral("wireless-action"), "A"));
        const QStringList calls = actionKey == u"wifiConnect" ? screen.bridge.connectCalls()
                                                              : screen.bridge.disconnectCalls();
        QCOMPARE(calls.last(), address);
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
        screen.app->page()->clearSelection();
        drainEventLoop();
        const QQuickItem* button = screen.find(QStringLiteral("enable-button"));
        QVERIFY(!button->isEnabled());
        const QString label = button->property("text").toString();
        const auto texts = button->findChildren<QQuickItem*>();
        const auto labelItem = std::find_if(texts.begin(), texts.end(), [&](QQuickItem* item) {
            return item->inherits("QQuickText") && item->property("text").toString() == label;
        });
        QVERIFY(labelItem != texts.end());
        const QColor bar =
            screen.find(QStringLiteral("action-bar"))->property("fill").value<QColor>();
        const QColor fill = over(
            button->property("background").value<QQuickItem*>()->property("color").value<QColor>(),
            bar);
        const QColor text = over((*labelItem)->property("color").value<QColor>(), fill);
        QVERIFY2(contrast(text, fill) > 2.2, qPrintable(QString::number(contrast(text, fill))));
        QVERIFY2(contrast(text, fill) < 4.5, qPrintable(QString::number(contrast(text, fill))));
    }

    // Enter and keypad Enter press the focused control as Space does.
    void keysPressTheFocusedControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<int>("enableCallsAfter");
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Enable, Return") << "enable-button" << int(Qt::Key_Return) << 0 << 0 << 2;
        QTest::newRow("Enable, keypad Enter")
            << "enable-button" << int(Qt::Key_Enter) << keypad << 0 << 2;
        QTest::newRow("Enable, Space") << "enable-button" << int(Qt::Key_Space) << 0 << 0 << 2;
        QTest::newRow("check box, Return") << "device-check" << int(Qt::Key_Return) << 0 << 1 << 0;
        QTest::newRow("check box, keypad Enter")
            << "device-check" << int(Qt::Key_Enter) << keypad << 1 << 0;
        QTest::newRow("Clear selection, Return")
            << "select-all-button" << int(Qt::Key_Return) << 0 << 0 << 0;
        QTest::newRow("Ctrl+Return presses nothing")
            << "enable-button" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 2 << 0;
    }

    void keysPressTheFocusedControl() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, selectedAfter);
        QFETCH(int, enableCallsAfter);
        ScreenFixture screen;
        screen.list(QStringLiteral("A B"));
        QCOMPARE(screen.app->page()->view().selectedCount, 2);
        QQuickItem* item =
            control == u"device-check" ? screen.find(control, "A") : screen.find(control);
        QVERIFY(item);
        item->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&screen.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        drainEventLoop();
        QCOMPARE(screen.app->page()->view().selectedCount, selectedAfter);
        QCOMPARE(screen.bridge.enableCalls().size(), enableCallsAfter);
    }

    // Tab and Shift+Tab go round every control in reading order, each showing its focus ring and
    // scrolled into view; the address texts are no stop of their own.
    void tabReachesEveryControlInReadingOrder_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("stops");
        const QStringList header{"language-button", "select-all-button"};
        const QStringList cards{"device-check A", "copy-address-button A", "wireless-action A",
                                "device-check B"};
        const QStringList bar{"retry-failed-button", "enable-button"};
        const QStringList help{"open-button guide-card",      "qr-button guide-card",
                               "copy-link-button guide-card", "open-button store-card",
                               "qr-button store-card",        "copy-link-button store-card"};
        QTest::newRow("wide") << QSize(960, 640) << header + cards + bar + help;
        // The action bar stays at the bottom, below the list and the help section.
        QTest::newRow("middle, low") << QSize(560, 520) << header + cards + help + bar;
    }

    void tabReachesEveryControlInReadingOrder() {
        QFETCH(QSize, size);
        QFETCH(QStringList, stops);
        ScreenFixture screen(QStringLiteral("en"), size);
        screen.list(QStringLiteral("A B C"));
        select(screen, {"A", "C"});
        screen.app->page()->setSelected(keyOf("B"), false);
        screen.app->page()->enableSelected();
        drainEventLoop();
        screen.bridge.answerEnable(QStringLiteral("A"), QStringLiteral("10.0.0.7:5555"));
        screen.bridge.failEnable(QStringLiteral("C"), AdbIssue::rejected);
        drainEventLoop();
        QTRY_VERIFY(screen.shows(QStringLiteral("wireless-action"), "A"));
        // Something to enable, or the Enable button takes no focus.
        select(screen, {"B"});
        stops.insert(stops.indexOf("device-check B") + 1, QStringLiteral("device-check C"));

        QCOMPARE(tabStops(screen, Qt::NoModifier), stops);
        // The focus is back on the first stop; backwards from there, the last one comes first.
        std::reverse(stops.begin(), stops.end());
        QCOMPARE(tabStops(screen, Qt::ShiftModifier), stops);
    }

    // The whole card is the check box's target; the buttons on it keep their own clicks.
    void clickAnywhereOnACardTogglesIt() {
        ScreenFixture screen;
        screen.list(QStringLiteral("A=Pixel B"));
        screen.click(screen.find(QStringLiteral("device-name"), "A"));
        QVERIFY(!screen.find(QStringLiteral("device-check"), "A")->property("checked").toBool());
        QCOMPARE(screen.app->page()->view().selectedCount, 1);
        screen.click(screen.find(QStringLiteral("device-status"), "A"));
        QCOMPARE(screen.app->page()->view().selectedCount, 2);
    }

    void selectAllLabelFollowsTheSelection() {
        ScreenFixture screen;
        screen.list(QStringLiteral("A"));
        QVERIFY(!screen.shows(QStringLiteral("select-all-button")));

        screen.poll(QStringLiteral("A B"));
        const AppLocalizations* texts = screen.app->texts();
        screen.app->page()->clearSelection();
        drainEventLoop();
        QCOMPARE(screen.text(QStringLiteral("select-all-button")), texts->selectAll());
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
        drainEventLoop();
        screen.bridge.answerEnable(QStringLiteral("A"), QStringLiteral("10.0.0.7:5555"));
        drainEventLoop();

        screen.poll(QStringLiteral("B C"));
        // The cards move once the list has laid them out again.
        QTRY_COMPARE(cardSerials(screen), (QStringList{"B", "C", "A"}));
        QCOMPARE(screen.text(QStringLiteral("device-name"), "A"), QStringLiteral("Pixel"));
        QCOMPARE(screen.text(QStringLiteral("device-address"), "A"),
                 QStringLiteral("10.0.0.7:5555"));
        QVERIFY(screen.shows(QStringLiteral("copy-address-button"), "A"));
        QVERIFY(!checkEnabled(screen, "A"));

        // Back, but offline: the state, not the old address; ready again: the address again.
        screen.poll(QStringLiteral("A~ B C"));
        QCOMPARE(screen.text(QStringLiteral("device-status"), "A"), screen.app->texts()->offline());
        QVERIFY(!screen.shows(QStringLiteral("device-address"), "A"));
        screen.poll(QStringLiteral("A B C"));
        QCOMPARE(screen.text(QStringLiteral("device-address"), "A"),
                 QStringLiteral("10.0.0.7:5555"));
    }

    void deviceTextsAreShownLiterally() {
        QTcpServer trap;
        QVERIFY(trap.listen(QHostAddress::LocalHost));
        const QString name =
            QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:%1/\">").arg(trap.serverPort());
        ScreenFixture screen;
        screen.bridge.answerInventory({{usbDevice(QStringLiteral("A"), UsbState::ready, name)}});
        drainEventLoop();
        QQuickItem* label = screen.find(QStringLiteral("device-name"), "A");
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), name);
        // Rich text would lay out as one bold "x"; plain text is the whole markup, and wide.
        QVERIFY(label->property("lineCount").toInt() >= 1);
        QVERIFY(label->property("implicitWidth").toReal() > 100);
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        screen.grab();
        drainEventLoop();
        QVERIFY(!trap.hasPendingConnections());
        QVERIFY(!trap.waitForNewConnection(0));
    }

    void arrangementFollowsTheWindowSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("arrangement");
        QTest::addColumn<bool>("narrowHeader");
        QTest::addColumn<bool>("enableSpans");
        QTest::newRow("wide") << QSize(960, 640) << "wide" << false << false;
        QTest::newRow("middle") << QSize(700, 640) << "middle" << false << false;
        QTest::newRow("compact by height") << QSize(700, 400) << "compact" << false << false;
        QTest::newRow("narrow") << QSize(360, 640) << "middle" << true << true;
        QTest::newRow("action bar below 420") << QSize(440, 640) << "middle" << false << true;
        QTest::newRow("wide capped") << QSize(1600, 900) << "wide" << false << false;
    }

    void arrangementFollowsTheWindowSize() {
        QFETCH(QSize, size);
        QFETCH(QString, arrangement);
        QFETCH(bool, narrowHeader);
        QFETCH(bool, enableSpans);
        ScreenFixture screen(QStringLiteral("en"), size);
        screen.list(QStringLiteral("A"));
        QVERIFY(screen.shows(QStringLiteral("arrangement-") + arrangement));
        QCOMPARE(screen.root()->property("narrowHeader").toBool(), narrowHeader);
        QVERIFY(screen.find(QStringLiteral("arrangement-") + arrangement)->width() <= 1180);
        QCOMPARE(screen.shows(QStringLiteral("help-column")), arrangement == u"wide");
        if (arrangement == u"wide") {
            QCOMPARE(screen.find(QStringLiteral("help-column"))->width(), 320.0);
        }
        QQuickItem* bar = screen.find(QStringLiteral("action-bar"));
        QQuickItem* button = screen.find(QStringLiteral("enable-button"));
        QCOMPARE(button->width() == bar->width() - 32, enableSpans);
        QCOMPARE(
            screen.find(QStringLiteral("app-title"))->property("font").value<QFont>().pixelSize(),
            narrowHeader ? 17 : 24);
    }

    // At the main window's minimum size (its content less the menu bar), in the languages with
    // the longest words, the header, a card and the Enable button show whole, and no text is cut
    // short or broken inside a word.
    // Also at the window's opening size, and in right-to-left languages.
    void nothingIsCutOffAtTheMinimumSize_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const char* language : {"en", "ta", "fi", "de", "ml", "ka", "ar", "he"}) {
            QTest::addRow("%s, minimum", language)
                << QString::fromLatin1(language) << QSize(360, 450);
            QTest::addRow("%s, opening", language)
                << QString::fromLatin1(language) << QSize(960, 640);
        }
    }

    void nothingIsCutOffAtTheMinimumSize() {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        ScreenFixture screen(language, size);
        screen.list(QStringLiteral("A=Pixel_7"));
        QVERIFY(wholeInWindow(screen, screen.find(QStringLiteral("app-title"))));
        QVERIFY(wholeInWindow(screen, screen.find(QStringLiteral("device-card-A"))));
        QVERIFY(wholeInWindow(screen, screen.find(QStringLiteral("enable-button"))));
        const QStringList cut = cutTexts(screen.find(
            QStringLiteral("arrangement-") + screen.root()->property("arrangement").toString()));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | ")));
    }

    // A message at the bottom leaves the Enable button in view, wherever the arrangement puts
    // the action bar and however the page is scrolled while the message shows.
    void snackBarLeavesTheEnableButtonClear_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("scroll"); // how far the Enable button moves up from the bottom
        QTest::addColumn<bool>("atTheBottom");
        QTest::newRow("wide") << "en" << QSize(960, 640) << 0.0 << false;
        QTest::newRow("middle, Hebrew") << "he" << QSize(700, 640) << 0.0 << false;
        QTest::newRow("compact, bar at the bottom") << "en" << QSize(360, 400) << 4.0 << false;
        QTest::newRow("compact, Arabic, bar at the bottom")
            << "ar" << QSize(700, 400) << 30.0 << false;
        QTest::newRow("compact, bar higher up") << "en" << QSize(360, 400) << 200.0 << true;
        QTest::newRow("compact, bar out of view") << "en" << QSize(360, 400) << -600.0 << true;
    }

    void snackBarLeavesTheEnableButtonClear() {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(qreal, scroll);
        QFETCH(bool, atTheBottom);
        ScreenFixture screen(language, size);
        screen.list(readyDevices(6));
        QQuickItem* button = screen.find(QStringLiteral("enable-button"));
        QVERIFY(QMetaObject::invokeMethod(screen.root(), "showMessage",
                                          Q_ARG(QString, screen.app->texts()->addressCopied())));
        if (screen.root()->property("arrangement").toString() == u"compact") {
            // From wherever it is to 'scroll' above the bottom of the window, or past it.
            scrollBy(button, sceneBox(button).bottom() - (size.height() - scroll));
        }
        const QQuickItem* snackBar = screen.find(QStringLiteral("snack-bar"));
        QVERIFY(snackBar);
        const QRectF message = sceneBox(snackBar);
        QVERIFY2(!message.intersects(sceneBox(button)),
                 qPrintable(QStringLiteral("%1 / %2").arg(message.y()).arg(sceneBox(button).y())));
        QVERIFY(QRectF({}, QSizeF(size)).contains(message));
        QCOMPARE(message.bottom() == size.height() - 16, atTheBottom);
    }

    // The lists show that they go on below with a scroll bar, and only while they do.
    void scrollBarShowsThatTheListGoesOn_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("devices");
        QTest::addColumn<bool>("shown");
        QTest::newRow("wide, one device") << QSize(960, 640) << 1 << false;
        QTest::newRow("wide, twelve devices") << QSize(960, 640) << 12 << true;
        QTest::newRow("middle, one device") << QSize(700, 1100) << 1 << false;
        QTest::newRow("middle, twelve devices") << QSize(700, 640) << 12 << true;
    }

    void scrollBarShowsThatTheListGoesOn() {
        QFETCH(QSize, size);
        QFETCH(int, devices);
        QFETCH(bool, shown);
        ScreenFixture screen(QStringLiteral("en"), size);
        screen.list(readyDevices(devices));
        const QQuickItem* lastCard =
            screen.find(QStringLiteral("device-card-") + readyDevices(devices).right(3));
        QVERIFY(lastCard);
        const QList<QQuickItem*> bars = screen.findAll(QStringLiteral("scroll-bar"));
        const auto barOfTheList = std::find_if(bars.begin(), bars.end(), [&](QQuickItem* bar) {
            return bar->parentItem() == listOf(lastCard)->parentItem();
        });
        QCOMPARE(barOfTheList != bars.end(), shown);
        if (shown) {
            const QQuickItem* thumb = (*barOfTheList)->property("contentItem").value<QQuickItem*>();
            QTRY_COMPARE(thumb->opacity(), 1.0);
            QVERIFY(thumb->width() > 0 && thumb->height() > 0);
        }
    }

    // Scrolled to its end, the list shows the last card whole above the action bar.
    void lastCardShowsWholeAboveTheActionBar_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(960, 640);
        QTest::newRow("wide, low") << QSize(960, 460);
        QTest::newRow("wide, narrow bar") << QSize(780, 640);
    }

    void lastCardShowsWholeAboveTheActionBar() {
        QFETCH(QSize, size);
        ScreenFixture screen(QStringLiteral("en"), size);
        screen.list(readyDevices(10));
        screen.app->page()->clearSelection();
        select(screen, {"D10"});
        screen.app->page()->enableSelected();
        drainEventLoop();
        screen.bridge.answerEnable(QStringLiteral("D10"), QStringLiteral("192.168.1.40:5555"));
        drainEventLoop();
        QQuickItem* address = screen.find(QStringLiteral("device-address"), "D10");
        QVERIFY(address);
        scrollBy(address, 1e6);
        const QRectF bar = sceneBox(screen.find(QStringLiteral("action-bar")));
        QVERIFY(sceneBox(address).bottom() <= bar.top());
        QVERIFY(inViewOfItsList(address));
        QVERIFY(inViewOfItsList(screen.find(QStringLiteral("device-card-D10"))));
    }

    void rightToLeftLanguagesMirrorTheLayout() {
        ScreenFixture screen(QStringLiteral("ar"));
        screen.list(QStringLiteral("A=Pixel"));
        QQuickItem* check = screen.find(QStringLiteral("device-check"), "A");
        QQuickItem* name = screen.find(QStringLiteral("device-name"), "A");
        QVERIFY(check->mapToScene({}).x() > name->mapToScene({}).x());
        QCOMPARE(screen.text(QStringLiteral("device-serial"), "A"), shownSerial("A"));
    }
};

QTEST_MAIN(DevicePageScreenTest)
#include "tst_device_page_screen.moc"
