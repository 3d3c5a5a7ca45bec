#include "DevicePageScreen.h"
#include "ScreenFixture.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

QRectF sceneBox(const QQuickItem* item) {
    return item->mapRectToScene(QRectF({}, item->size()));
}

// Scrolls the list that holds the item by that much; the result is clamped to the list's ends.
void scrollBy(ScreenFixture& screen, QQuickItem* item, qreal distance) {
    QQuickItem* list = listOf(item);
    QVERIFY(list);
    const qreal end = list->property("contentHeight").toReal() - list->height();
    const qreal contentY = list->property("contentY").toReal() + distance;
    list->setProperty("contentY", std::clamp(contentY, 0.0, std::max(0.0, end)));
    screen.settle();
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

// The controls shown inside the scope: what a click or the keyboard reaches, enabled or not.
QList<QQuickItem*> controlsIn(QQuickItem* scope) {
    QList<QQuickItem*> controls;
    const QList<QQuickItem*> children = scope->childItems();
    for (QQuickItem* child : children) {
        if (!child->isVisible()) {
            continue;
        }
        if (child->inherits("QQuickControl")) {
            controls << child;
        }
        controls << controlsIn(child);
    }
    return controls;
}

} // namespace

class DevicePageLayoutTest : public QObject {
    Q_OBJECT

private slots:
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
        QCOMPARE(screen.find(QStringLiteral("page"))->property("arrangement").toString(),
                 arrangement);
        QCOMPARE(screen.root()->property("narrowHeader").toBool(), narrowHeader);
        QVERIFY(screen.find(QStringLiteral("page"))->width() <= 1180);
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
        // The Wi-Fi section's longest lines: the offline and unauthorized reasons and the
        // address field's refusal.
        screen.bridge.answerWirelessDevices({{"192.168.1.31:5555", UsbState::ready, "Pixel 8"},
                                             {"192.168.1.32:5555", UsbState::offline},
                                             {"192.168.1.33:5555", UsbState::unauthorized}});
        screen.app->page()->wifi()->connectAddress(QStringLiteral("192.168.1."));
        screen.settle();
        QVERIFY(screen.shows(QStringLiteral("wifi-address-error")));
        QCOMPARE(screen.findAll(QStringLiteral("wifi-state")).size(), 3);
        QVERIFY(wholeInWindow(screen, screen.find(QStringLiteral("app-title"))));
        QVERIFY(wholeInWindow(screen, screen.find(QStringLiteral("device-card-A"))));
        QVERIFY(wholeInWindow(screen, screen.find(QStringLiteral("enable-button"))));
        const QStringList cut = cutTexts(screen.find(QStringLiteral("page")));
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
            scrollBy(screen, button, sceneBox(button).bottom() - (size.height() - scroll));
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

    // Scrolled to its end, the list shows its last part, the Wi-Fi section's address field,
    // whole above the action bar; scrolled to the last card, that card shows whole too.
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
        screen.settle();
        screen.bridge.answerEnable(QStringLiteral("D10"), QStringLiteral("192.168.1.40:5555"));
        screen.settle();
        QQuickItem* address = screen.find(QStringLiteral("device-address"), "D10");
        QVERIFY(address);
        QQuickItem* field = screen.find(QStringLiteral("wifi-address-field"));
        QVERIFY(field);
        scrollBy(screen, field, 1e6);
        const QRectF bar = sceneBox(screen.find(QStringLiteral("action-bar")));
        QVERIFY(sceneBox(field).bottom() <= bar.top());
        QVERIFY(inViewOfItsList(field));
        QQuickItem* card = screen.find(QStringLiteral("device-card-D10"));
        card->forceActiveFocus(Qt::TabFocusReason);
        screen.settle();
        QVERIFY(sceneBox(address).bottom() <= bar.top());
        QVERIFY(inViewOfItsList(address));
        QVERIFY(inViewOfItsList(card));
    }

    // Across every breakpoint, by width, by height and by text size, the page moves its parts
    // rather than making them again: the cards, the header, the action bar and the help cards
    // are the objects they were, the focused control keeps the focus and its ring, and an open
    // QR dialog, with its link copied, or an open language menu stays open.
    void resizingKeepsThePartsAndWhatTheyShow_data() {
        QTest::addColumn<QString>("open");
        QTest::newRow("a focused card") << "";
        QTest::newRow("the QR dialog, link copied") << "scan-link-dialog";
        QTest::newRow("the language menu") << "language-menu";
    }

    void resizingKeepsThePartsAndWhatTheyShow() {
        QFETCH(QString, open);
        ScreenFixture screen(QStringLiteral("en"), {960, 640});
        screen.list(readyDevices(12));
        QStringList names{"app-title", "language-button", "action-bar", "guide-card", "store-card"};
        for (int i = 1; i <= 12; ++i) {
            names << QStringLiteral("device-card-D%1").arg(i, 2, 10, QChar(u'0'));
        }
        QList<QPointer<QQuickItem>> parts;
        for (const QString& name : names) {
            QVERIFY2(screen.find(name), qPrintable(name));
            parts << screen.find(name);
        }
        QObject* popup = nullptr;
        if (open == u"scan-link-dialog") {
            QVERIFY(screen.openScanDialog(QStringLiteral("guide-card")));
            screen.click(screen.find(QStringLiteral("dialog-copy-button")));
            popup = screen.root()->window()->findChild<QObject*>(open);
        } else if (open == u"language-menu") {
            screen.click(screen.find(QStringLiteral("language-button")));
            popup = screen.root()->findChild<QObject*>(open);
            QTRY_VERIFY(popup && popup->property("opened").toBool());
        } else {
            screen.find(QStringLiteral("device-card-D03"))->forceActiveFocus(Qt::TabFocusReason);
            screen.settle();
        }
        const QPointer<QObject> openPopup = popup;
        const QPointer<QQuickItem> focused = screen.view.activeFocusItem();
        QVERIFY(focused);
        // A ring only on the control reached from the keyboard, not on a popup's first control.
        const bool ringShown = showsFocusRing(focused);
        QCOMPARE(ringShown, open.isEmpty());
        const QQuickItem* list = listOf(screen.find(QStringLiteral("device-card-D03")));
        const qreal scrolled = list->property("contentY").toReal();

        struct Step {
            QSize size;
            qreal textScale;
            QString arrangement;
        };
        const QList<Step> steps{{{700, 640}, 1, "middle"}, {{700, 400}, 1, "compact"},
                                {{960, 640}, 1, "wide"},   {{960, 640}, 1.25, "compact"},
                                {{700, 640}, 1, "middle"}, {{960, 640}, 1, "wide"}};
        for (const Step& step : steps) {
            screen.root()->setProperty("textScale", step.textScale);
            screen.resize(step.size);
            const QString at = step.arrangement;
            QCOMPARE(screen.root()->property("arrangement").toString(), at);
            for (int i = 0; i < names.size(); ++i) {
                QVERIFY2(parts[i] && screen.findAll(names[i]) == QList<QQuickItem*>{parts[i]},
                         qPrintable(names[i] + QStringLiteral(", ") + at));
            }
            QVERIFY2(screen.view.activeFocusItem() == focused, qPrintable(at));
            QVERIFY2(showsFocusRing(focused) == ringShown, qPrintable(at));
            if (open == u"scan-link-dialog") {
                QVERIFY(openPopup && openPopup->property("opened").toBool());
                QCOMPARE(screen.findAll(QStringLiteral("scan-link-dialog-content")).size(), 1);
                QCOMPARE(screen.text(QStringLiteral("dialog-copy-button")),
                         screen.app->texts()->linkCopied());
            } else if (open == u"language-menu") {
                QVERIFY2(openPopup && openPopup->property("opened").toBool(), qPrintable(at));
            }
        }
        // Back in the arrangement it started in, the list shows what it showed.
        QCOMPARE(list->property("contentY").toReal(), scrolled);
    }

    // A model and a serial far longer than the card wrap inside it, whole; every control of the
    // card stays inside its box, at the smallest width and in the compact arrangement.
    void longDeviceTextsStayInsideTheCard_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("arrangement");
        for (const char* language : {"en", "de", "ar"}) {
            QTest::addRow("%s, 360 x 480", language)
                << QString::fromLatin1(language) << QSize(360, 480) << "middle";
            QTest::addRow("%s, compact", language)
                << QString::fromLatin1(language) << QSize(360, 400) << "compact";
        }
    }

    void longDeviceTextsStayInsideTheCard() {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, arrangement);
        const QString serial =
            QStringLiteral("R5CT1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMN");
        const QString model =
            QStringLiteral("Galaxy_Tab_S9_Ultra_5G_Enterprise_Edition_With_Keyboard_Cover_XL");
        QCOMPARE(serial.size(), 64);
        QCOMPARE(model.size(), 64);
        ScreenFixture screen(language, size);
        QCOMPARE(screen.root()->property("arrangement").toString(), arrangement);
        screen.list(serial + u'=' + model + u' ' + serial + u'2');
        select(screen, {serial});
        screen.app->page()->enableSelected();
        screen.settle();
        const QString address = QStringLiteral("192.168.100.200:5555");
        screen.bridge.answerEnable(serial, address);
        screen.settle();
        QTRY_VERIFY(screen.shows(QStringLiteral("wireless-action"), serial));

        for (const QString& shown : {serial, serial + u'2'}) {
            QQuickItem* card = screen.find(QStringLiteral("device-card-") + shown);
            QVERIFY(card);
            const QRectF cardBox = sceneBox(card);
            QVERIFY(cardBox.left() >= 0 && cardBox.right() <= size.width());
            for (const char* name : {"device-name", "device-serial"}) {
                const QQuickItem* text = screen.find(QString::fromLatin1(name), shown);
                QVERIFY(!text->property("truncated").toBool());
                QVERIFY2(cardBox.contains(sceneBox(text)), name);
            }
            QCOMPARE(screen.text(QStringLiteral("device-serial"), shown), shownSerial(shown));
            const QList<QQuickItem*> controls = controlsIn(card);
            QVERIFY(!controls.isEmpty());
            for (const QQuickItem* control : controls) {
                QVERIFY2(cardBox.contains(sceneBox(control)), qPrintable(control->objectName()));
            }
        }
        QCOMPARE(screen.text(QStringLiteral("device-name"), serial), model);
        QVERIFY(screen.shows(QStringLiteral("copy-address-button"), serial));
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

QTEST_MAIN(DevicePageLayoutTest)
#include "tst_device_page_layout.moc"
