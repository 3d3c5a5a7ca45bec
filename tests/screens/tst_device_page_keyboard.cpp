#include "DeviceListing.h"
#include "DevicePageScreen.h"
#include "ScreenFixture.h"

#include "adb/AdbIssue.h"
#include "shell/LanguageMenuModel.h"

#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// A focused control by its objectName, with the serial of the device card or the name of the
// help card it is on, if any; a device card itself as "device-card" and its serial, a Wi-Fi card as
// "wifi-card" and its address.
QString focusName(const QQuickItem* item) {
    for (const QQuickItem* card = item; card; card = card->parentItem()) {
        const QString cardName = card->objectName();
        for (const QString& prefix :
             {QStringLiteral("device-card-"), QStringLiteral("wifi-card-")}) {
            if (cardName.startsWith(prefix)) {
                const QString control = card == item ? prefix.chopped(1) : item->objectName();
                return control + u' ' + cardName.mid(prefix.size());
            }
        }
        if (cardName.endsWith(u"-card") && card != item) {
            return item->objectName() + u' ' + cardName;
        }
    }
    return item->objectName();
}

// Presses Tab (or Shift+Tab) until the focus comes back round, and names each control reached.
QStringList tabStops(ScreenFixture& screen, Qt::KeyboardModifiers modifiers) {
    QStringList stops;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(&screen.view, Qt::Key_Tab, modifiers);
        screen.settle();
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

// Presses keys named as QKeySequence names them, "Down", "Shift+Tab", apart by spaces.
void press(ScreenFixture& screen, const QString& keys) {
    for (const QString& name : keys.split(u' ', Qt::SkipEmptyParts)) {
        const QKeyCombination key = QKeySequence(name)[0];
        QTest::keyClick(&screen.view, key.key(), key.keyboardModifiers());
        screen.settle();
    }
}

// Devices A and B ready and selected, C waiting to be allowed; A enabled, with its address and
// Wi-Fi connection, so its card has buttons of its own.
void listWithOneEnabled(ScreenFixture& screen) {
    screen.list(QStringLiteral("A B C?"));
    select(screen, {"A"});
    screen.app->page()->setSelected(keyOf("B"), false);
    screen.app->page()->enableSelected();
    screen.settle();
    screen.bridge.answerEnable(QStringLiteral("A"), QStringLiteral("10.0.0.7:5555"));
    screen.settle();
    QTRY_VERIFY(screen.shows(QStringLiteral("wireless-action"), "A"));
}

// Focus on the list as Tab brings it there: on its current card.
void focusList(ScreenFixture& screen) {
    QQuickItem* before = screen.find(QStringLiteral("select-all-button"));
    QVERIFY(before);
    before->forceActiveFocus(Qt::TabFocusReason);
    press(screen, QStringLiteral("Tab"));
}

// The focused control, named as focusName does, once checked that its ring shows and that it is
// scrolled into view.
QString focusedShown(ScreenFixture& screen) {
    const QQuickItem* focused = screen.view.activeFocusItem();
    if (!focused) {
        return QStringLiteral("(nothing)");
    }
    const QString name = focusName(focused);
    if (!showsFocusRing(focused)) {
        return name + QStringLiteral(" (no focus ring)");
    }
    if (!inViewOfItsList(focused)) {
        return name + QStringLiteral(" (scrolled out of view)");
    }
    return name;
}

// Whether a tooltip holding the text shows: tooltips are popups, drawn on the window's overlay.
bool showsTooltip(const QQuickItem* scope, const QString& text, bool inPopup = false) {
    const QList<QQuickItem*> children = scope->childItems();
    return std::any_of(children.begin(), children.end(), [&](const QQuickItem* child) {
        if (!child->isVisible() || child->opacity() == 0) {
            return false;
        }
        const bool popup = inPopup || child->inherits("QQuickPopupItem");
        return (popup && child->inherits("QQuickText") &&
                child->property("text").toString().contains(text)) ||
               showsTooltip(child, text, popup);
    });
}

} // namespace

class DevicePageKeyboardTest : public QObject {
    Q_OBJECT

private slots:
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
        // On a card, Enter is the Enable button's, Space the card's own.
        QTest::newRow("card, Return") << "device-card" << int(Qt::Key_Return) << 0 << 0 << 2;
        QTest::newRow("card, keypad Enter")
            << "device-card" << int(Qt::Key_Enter) << keypad << 0 << 2;
        QTest::newRow("card, Space") << "device-card" << int(Qt::Key_Space) << 0 << 1 << 0;
        QTest::newRow("card, Ctrl+Return presses nothing")
            << "device-card" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 2 << 0;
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
            screen.find(control == u"device-card" ? control + QStringLiteral("-A") : control);
        QVERIFY(item);
        item->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&screen.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        screen.settle();
        QCOMPARE(screen.app->page()->view().selectedCount, selectedAfter);
        QCOMPARE(screen.bridge.enableCalls().size(), enableCallsAfter);
    }

    // Tab and Shift+Tab go round the page in reading order, each stop showing its focus ring and
    // scrolled into view: the device list is one stop, its first card, followed by that card's
    // buttons; the address texts are no stop of their own.
    void tabReachesEveryControlInReadingOrder_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("stops");
        const QStringList header{"language-button", "select-all-button"};
        const QStringList cards{"device-card A", "copy-address-button A", "wireless-action A",
                                "wifi-address-field", "wifi-address-connect"};
        const QStringList bar{"automatic-switch", "retry-failed-button", "enable-button"};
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
        screen.settle();
        screen.bridge.answerEnable(QStringLiteral("A"), QStringLiteral("10.0.0.7:5555"));
        screen.bridge.failEnable(QStringLiteral("C"), AdbIssue::rejected);
        screen.settle();
        QTRY_VERIFY(screen.shows(QStringLiteral("wireless-action"), "A"));
        // Something to enable, or the Enable button takes no focus.
        select(screen, {"B"});

        QCOMPARE(tabStops(screen, Qt::NoModifier), stops);
        // The focus is back on the first stop; backwards from there, the last one comes first.
        std::reverse(stops.begin(), stops.end());
        QCOMPARE(tabStops(screen, Qt::ShiftModifier), stops);
    }

    // Inside the list: Up and Down, Home and End go from card to card, never past the ends;
    // Tab, or the arrow along the reading direction, goes on to the focused card's buttons and,
    // past the last, out of the list; Shift+Tab comes back to where it was. The list stays one
    // stop: back from after it lands on the card last visited.
    void keysMoveThroughTheList_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focused");
        QTest::newRow("Down") << "en"
                              << "Down"
                              << "device-card B";
        QTest::newRow("Down to an unauthorized card") << "en"
                                                      << "Down Down"
                                                      << "device-card C";
        QTest::newRow("Down past the last") << "en"
                                            << "Down Down Down Down"
                                            << "device-card C";
        QTest::newRow("Up past the first") << "en"
                                           << "Up"
                                           << "device-card A";
        QTest::newRow("End") << "en"
                             << "End"
                             << "device-card C";
        QTest::newRow("End, Home") << "en"
                                   << "End Home"
                                   << "device-card A";
        QTest::newRow("Right to the first button") << "en"
                                                   << "Right"
                                                   << "copy-address-button A";
        QTest::newRow("Right, Right") << "en"
                                      << "Right Right"
                                      << "wireless-action A";
        QTest::newRow("Right past the last button") << "en"
                                                    << "Right Right Right"
                                                    << "wireless-action A";
        QTest::newRow("Left back to the card") << "en"
                                               << "Right Left"
                                               << "device-card A";
        QTest::newRow("Left on the card") << "en"
                                          << "Left"
                                          << "device-card A";
        QTest::newRow("Down from a button") << "en"
                                            << "Right Down"
                                            << "device-card B";
        QTest::newRow("Tab to the buttons") << "en"
                                            << "Tab Tab"
                                            << "wireless-action A";
        QTest::newRow("Tab out of the list") << "en"
                                             << "Tab Tab Tab"
                                             << "wifi-address-field";
        QTest::newRow("Shift+Tab back") << "en"
                                        << "Tab Tab Shift+Tab"
                                        << "copy-address-button A";
        QTest::newRow("Shift+Tab back before the list") << "en"
                                                        << "Shift+Tab"
                                                        << "select-all-button";
        QTest::newRow("Tab out and back to the card visited") << "en"
                                                              << "Down Tab Shift+Tab"
                                                              << "device-card B";
        QTest::newRow("Tab from a card without buttons") << "en"
                                                         << "End Tab"
                                                         << "wifi-address-field";
        // Mirrored: the arrow pointing along the reading direction is Left.
        QTest::newRow("right to left, Left to the first button") << "ar"
                                                                 << "Left"
                                                                 << "copy-address-button A";
        QTest::newRow("right to left, Right back to the card") << "ar"
                                                               << "Left Right"
                                                               << "device-card A";
        QTest::newRow("right to left, Right on the card") << "ar"
                                                          << "Right"
                                                          << "device-card A";
    }

    void keysMoveThroughTheList() {
        QFETCH(QString, language);
        QFETCH(QString, keys);
        QFETCH(QString, focused);
        ScreenFixture screen(language);
        listWithOneEnabled(screen);
        focusList(screen);
        QCOMPARE(focusedShown(screen), QStringLiteral("device-card A"));
        press(screen, keys);
        QCOMPARE(focusedShown(screen), focused);
    }

    // When the focused card goes, as its device is unplugged, the focus goes to the card that
    // takes its place, or to the one before it at the end, rather than out of the page.
    void focusStaysInTheListWhenItsCardGoes_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("listingAfter");
        QTest::addColumn<QString>("focused");
        QTest::newRow("a card") << "Down"
                                << "A C?"
                                << "device-card C";
        QTest::newRow("the last card") << "End"
                                       << "A B"
                                       << "device-card B";
        QTest::newRow("another card") << "End"
                                      << "A C?"
                                      << "device-card C";
    }

    void focusStaysInTheListWhenItsCardGoes() {
        QFETCH(QString, keys);
        QFETCH(QString, listingAfter);
        QFETCH(QString, focused);
        ScreenFixture screen;
        listWithOneEnabled(screen);
        focusList(screen);
        press(screen, keys);
        screen.poll(listingAfter);
        QTRY_COMPARE(focusedShown(screen), focused);
    }

    // Space toggles the focused card's selection, as a click does, and only where the check box
    // could; the keys reach the card of every device, selectable or not.
    void spaceTogglesTheFocusedCard_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("first card") << "Space" << QStringList{"A", "B"};
        QTest::newRow("second card") << "Down Space" << QStringList{};
        QTest::newRow("twice") << "Down Space Space" << QStringList{"B"};
        QTest::newRow("waiting to be allowed") << "End Space" << QStringList{"B"};
    }

    void spaceTogglesTheFocusedCard() {
        QFETCH(QString, keys);
        QFETCH(QStringList, selected);
        ScreenFixture screen;
        screen.list(QStringLiteral("A B C?"));
        screen.app->page()->setSelected(keyOf("A"), false);
        screen.settle();
        focusList(screen);
        press(screen, keys);
        QStringList shownSelected;
        for (const char* serial : {"A", "B", "C"}) {
            if (screen.find(QStringLiteral("device-check"), serial)->property("checked").toBool()) {
                shownSelected << serial;
            }
        }
        QCOMPARE(shownSelected, selected);
        QCOMPARE(screen.app->page()->view().selectedCount, int(selected.size()));
    }

    // With many devices the list is still one stop, and the card the keys move to is scrolled
    // into view, whole, in each arrangement.
    void manyDevicesScrollTheFocusedCardIntoView_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focused");
        const QList<QPair<const char*, QSize>> sizes{
            {"wide", {960, 640}}, {"middle", {560, 520}}, {"compact", {360, 400}}};
        for (const auto& [arrangement, size] : sizes) {
            QTest::addRow("%s, End", arrangement) << size << "End"
                                                  << "device-card D24";
            QTest::addRow("%s, End, Home", arrangement) << size << "End Home"
                                                        << "device-card D01";
            QTest::addRow("%s, twelve times Down", arrangement)
                << size << QStringLiteral("Down ").repeated(12) << "device-card D13";
            QTest::addRow("%s, End, Up", arrangement) << size << "End Up"
                                                      << "device-card D23";
            QTest::addRow("%s, Tab leaves the list", arrangement) << size << "Down Tab"
                                                                  << "wifi-address-field";
        }
    }

    void manyDevicesScrollTheFocusedCardIntoView() {
        QFETCH(QSize, size);
        QFETCH(QString, keys);
        QFETCH(QString, focused);
        ScreenFixture screen(QStringLiteral("en"), size);
        QStringList serials;
        for (int i = 1; i <= 24; ++i) {
            serials << QStringLiteral("D%1").arg(i, 2, 10, QChar(u'0'));
        }
        screen.list(serials.join(u' '));
        focusList(screen);
        press(screen, keys);
        QCOMPARE(focusedShown(screen), focused);
    }

    // The Wi-Fi devices are a list of their own, one stop after the address field, moved
    // through with the same keys; Space and Enter on a card there do nothing.
    void wifiCardsAreOneStop_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focused");
        QTest::newRow("Tab into the list") << ""
                                           << "wifi-card 10.0.0.3:5555";
        QTest::newRow("Down") << "Down"
                              << "wifi-card 10.0.0.4:5555";
        QTest::newRow("End, Home") << "End Home"
                                   << "wifi-card 10.0.0.3:5555";
        QTest::newRow("Tab to the buttons") << "Tab Tab"
                                            << "wifi-disconnect 10.0.0.3:5555";
        QTest::newRow("Right to the first button") << "Down Right"
                                                   << "wifi-copy-button 10.0.0.4:5555";
        QTest::newRow("Tab out of the list") << "Tab Tab Tab"
                                             << "automatic-switch";
        QTest::newRow("Space, Enter") << "Space Return"
                                      << "wifi-card 10.0.0.3:5555";
    }

    void wifiCardsAreOneStop() {
        QFETCH(QString, keys);
        QFETCH(QString, focused);
        ScreenFixture screen;
        screen.list(QStringLiteral("A"));
        screen.bridge.answerWirelessDevices({{"10.0.0.3:5555", UsbState::ready, "Pixel 8"},
                                             {"10.0.0.4:5555", UsbState::ready, "Pixel 9"}});
        QTRY_VERIFY(screen.find(QStringLiteral("wifi-card-10.0.0.4:5555")));
        screen.find(QStringLiteral("wifi-address-connect"))->forceActiveFocus(Qt::TabFocusReason);
        press(screen, QStringLiteral("Tab ") + keys);
        QCOMPARE(focusedShown(screen), focused);
        QCOMPARE(screen.bridge.enableCalls().size(), 0);
    }

    // Typed letters highlight the first language whose own name starts with them, whatever the
    // case, the accents or the script; the same letter again steps on to the next; letters
    // typed a second or more apart start afresh. Nothing that matches leaves the highlight.
    void typingInTheLanguageMenuJumpsToALanguage_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tag");
        // Here "|" stands for a pause.
        QTest::newRow("Latin letters") << "sv"
                                       << "sv";
        QTest::newRow("one letter: the first in the menu") << "s"
                                                           << "fi";
        QTest::newRow("capitals") << "SV"
                                  << "sv";
        QTest::newRow("an accented name") << "cest"
                                          << "cs";
        QTest::newRow("an accent typed") << QStringLiteral("Í") << "is";
        QTest::newRow("Cyrillic") << QStringLiteral("ру") << "ru";
        QTest::newRow("Greek, lower case") << QStringLiteral("ελλ") << "el";
        QTest::newRow("Devanagari") << QStringLiteral("मरा") << "mr";
        QTest::newRow("Japanese") << QStringLiteral("日本") << "ja";
        QTest::newRow("the same letter again") << "ss"
                                               << "sk";
        QTest::newRow("and again") << "sss"
                                   << "sl";
        QTest::newRow("no such name") << "xq"
                                      << "";
        QTest::newRow("a second letter that no name follows") << "se"
                                                              << "fi";
        QTest::newRow("after a pause, afresh") << "s|e"
                                               << "en";
    }

    void typingInTheLanguageMenuJumpsToALanguage() {
        QFETCH(QString, typed);
        QFETCH(QString, tag);
        ScreenFixture screen;
        screen.click(screen.find(QStringLiteral("language-button")));
        QObject* menu = screen.root()->findChild<QObject*>(QStringLiteral("language-menu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        for (const QChar letter : typed) {
            if (letter == u'|') {
                QTRY_COMPARE(menu->property("typed").toString(), QString());
                continue;
            }
            QTest::sendKeyEvent(QTest::Click, &screen.view, Qt::Key_unknown, QString(letter),
                                Qt::NoModifier);
            screen.settle();
        }
        const LanguageMenuModel* languages = screen.app->languages();
        const int row = menu->property("currentIndex").toInt();
        QCOMPARE(languages->data(languages->index(row), LanguageMenuModel::TagRole).toString(),
                 tag);
        QQuickItem* entry = screen.find(QStringLiteral("language-") +
                                        (tag.isEmpty() ? QStringLiteral("system") : tag));
        QVERIFY(entry);
        QVERIFY(inViewOfItsList(entry));
    }

    // A tooltip follows the pointer, not the focus: kept up by the focus it would lie over the
    // device's name and address while the user reads them.
    void tooltipsShowUnderThePointerOnly() {
        ScreenFixture screen;
        listWithOneEnabled(screen);
        QQuickItem* copy = screen.find(QStringLiteral("copy-address-button"), "A");
        QVERIFY(copy);
        const QString label = copy->property("label").toString();
        // As on a desktop with a mouse; the offscreen platform has none.
        copy->setProperty("hoverEnabled", true);
        copy->forceActiveFocus(Qt::TabFocusReason);
        QTest::mouseMove(&screen.view, copy->mapToScene(QPointF(copy->width() / 2, 4)).toPoint());
        QTRY_VERIFY(showsTooltip(screen.view.contentItem(), label));
        QTest::mouseMove(&screen.view, QPoint(2, 2));
        QTRY_VERIFY(!showsTooltip(screen.view.contentItem(), label));
        QCOMPARE(screen.view.activeFocusItem(), copy);
    }
};

QTEST_MAIN(DevicePageKeyboardTest)
#include "tst_device_page_keyboard.moc"
