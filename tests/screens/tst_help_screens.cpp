// Opens the app's screen in a ScreenFixture and checks its help links: the two link cards, the QR
// dialog, the clipboard, and the guide's icon. The tests look items up by objectName and read
// their properties, or grab a frame and judge its pixels through sceneCrop. Opening a link ends in
// a reply that the test itself gives through urlOpener, so the pending state can be looked at
// first. The define has to stand before the ZXing header, where it makes Result::text() a UTF-8
// std::string, the type decodeQr passes to QString::fromStdString.
#define ZX_USE_UTF8 1

#include "ScreenFixture.h"

#include "help/HelpLinkUris.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <ZXing/ReadBarcode.h>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// Cuts the item's rectangle out of a freshly grabbed frame. Scene coordinates are used directly as
// image pixels, so this relies on one scene unit being one pixel of the grab. A fractional
// position is rounded by toRect(). The item must not be null.
QImage sceneCrop(ScreenFixture& screen, const QQuickItem* item) {
    const QPointF origin = item->mapToScene({});
    return screen.grab().copy(QRectF(origin, item->size()).toRect());
}

// Returns the text of the QR code in the image, or an empty string if none is read, so a
// comparison with a link then fails.
QString decodeQr(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // The view only points into rgb's pixels, so rgb has to outlive ReadBarcode. The row length is
    // passed because QImage pads each row to a multiple of 4 bytes: 225 pixels take 675 bytes but
    // fill 676.
    const ZXing::ImageView view(rgb.constBits(), rgb.width(), rgb.height(), ZXing::ImageFormat::RGB,
                                int(rgb.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // The thorough search is off: the symbol comes straight from a rendered frame, upright and
    // undistorted, and has to be readable without it.
    hints.setTryHarder(false);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// The pixels that are neither black nor white: smoothed module edges. A level or two off either
// is no seam: the dialog's fade-in may leave its last frame a shade short of opaque.
int greyPixels(const QImage& image) {
    constexpr int shade = 8;
    int grey = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int level = qGray(image.pixel(x, y));
            // The comparison adds 0 or 1. With a shade of 8, levels 9 to 246 count as grey, while
            // 0 to 8 pass as black and 247 to 255 as white.
            grey += level > shade && level < 255 - shade;
        }
    }
    return grey;
}

// What lets a shown link wrap after a separator.
const QChar breakMark(0x200b);

// A text item's lines, as it lays its text out.
QStringList shownLines(QQuickItem* text) {
    const QString shown = text->property("text").toString();
    QStringList lines;
    // Starts above any real line, so that the first character, at y 0 or lower down, opens the
    // first line.
    qreal lineTop = -1;
    for (int at = 0; at < shown.size(); ++at) {
        QRectF box;
        // Asks the item itself where it has put each character, so the lines come from the real
        // layout. The call goes by name, as the method is the QML text item's own.
        QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, box),
                                  Q_ARG(int, at));
        // A character placed lower than the current line starts a new one: tops of 0, 0, 17, 17
        // give two lines of two characters. Break marks are kept, so the caller can see which line
        // each one ended up on.
        if (box.y() > lineTop) {
            lines << QString();
            lineTop = box.y();
        }
        lines.last() += shown.at(at);
    }
    return lines;
}

} // namespace

// Qt Test runs a slot ending in _data first and then the slot of the same name once for each row.
// Each screen test builds its own ScreenFixture, but the clipboard belongs to the whole process
// and carries text from one test to the next.
class HelpScreensTest : public QObject {
    Q_OBJECT

private slots:
    // Pins the scheme and the path of each link but not its host, nor the app id that follows
    // "id=".
    void linksAreBuiltFromTheConfiguredHosts() {
        QVERIFY(usbDebuggingGuideUri().startsWith(u"https://"));
        QVERIFY(usbDebuggingGuideUri().endsWith(u"/adb-help/tutorials/cordaway"));
        QVERIFY(shellwickStoreUri().startsWith(u"https://"));
        QVERIFY(shellwickStoreUri().contains(u"/store/apps/details?id="));
    }

    // The expected side is the body less 32: 256 gives 224 and 200 gives 168. The 960 row expects
    // 224 again, because the square stops growing there.
    void qrSquareFollowsTheDialogBody_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("side");
        // The dialog keeps 16 from each edge: a 288 window leaves a 256 body, 232 leaves 200.
        QTest::newRow("256 wide") << 288 << 224;
        QTest::newRow("200 wide") << 232 << 168;
        QTest::newRow("capped") << 960 << 224;
    }

    void qrSquareFollowsTheDialogBody() {
        QFETCH(int, windowWidth);
        QFETCH(int, side);
        ScreenFixture screen(QStringLiteral("en"), {windowWidth, 700});
        screen.list(QString());
        QVERIFY(screen.openScanDialog(QStringLiteral("guide-card")));
        const QQuickItem* qr = screen.find(QStringLiteral("qr-code"));
        QVERIFY(qr);
        // QCOMPARE wants both sides of one type, hence the cast of the int column to qreal.
        QCOMPARE(qr->width(), qreal(side));
        QCOMPARE(qr->height(), qreal(side));
    }

    // The width is that of the "capped" row above, which does show a code, so the height of 100 is
    // what leaves it out. The dialog must still open and offer its copy button.
    void tooLowWindowLeavesTheQrCodeOut() {
        ScreenFixture screen(QStringLiteral("en"), {960, 100});
        screen.list(QString());
        QVERIFY(screen.openScanDialog(QStringLiteral("guide-card")));
        QVERIFY(!screen.shows(QStringLiteral("qr-code")));
        QVERIFY(screen.shows(QStringLiteral("dialog-copy-button")));
    }

    void renderedQrCodeDecodesToTheLink_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QSize>("window");
        QTest::newRow("guide") << "guide-card" << usbDebuggingGuideUri() << QSize(960, 640);
        QTest::newRow("store") << "store-card" << shellwickStoreUri() << QSize(960, 640);
        // Centred in an odd size, the dialog would sit half a pixel off.
        QTest::newRow("odd window") << "guide-card" << usbDebuggingGuideUri() << QSize(961, 641);
        // At 361 px the window is below the 780 px where the arrangement changes; the other rows
        // are above it.
        QTest::newRow("narrow") << "store-card" << shellwickStoreUri() << QSize(361, 480);
    }

    // The symbol decodes, keeps its quiet zone and is crisp: no pixel of it is grey.
    void renderedQrCodeDecodesToTheLink() {
        QFETCH(QString, card);
        QFETCH(QString, link);
        QFETCH(QSize, window);
        ScreenFixture screen(QStringLiteral("en"), window);
        screen.list(QString());
        QVERIFY(screen.openScanDialog(card));
        const QQuickItem* qr = screen.find(QStringLiteral("qr-code"));
        QVERIFY(qr);
        const QImage square = sceneCrop(screen, qr);
        QCOMPARE(decodeQr(square), link);
        // Quiet zone: the outer 0.12 of the side is white all round.
        const int quiet = int(0.12 * square.width()) - 1;
        // For a side of 224, 0.12 of it is 26.88, cut to 26, and less one gives 25. The loop walks
        // row 25 and column 25 over their full length, one pixel inside the zone's inner edge. One
        // index serves both, as the image is square.
        for (int i = 0; i < square.width(); ++i) {
            QCOMPARE(square.pixelColor(i, quiet).rgb(), QColor(Qt::white).rgb());
            QCOMPARE(square.pixelColor(quiet, i).rgb(), QColor(Qt::white).rgb());
        }
        // Modules that do not fall on whole pixels get smoothed edges, which would show up here as
        // grey.
        QCOMPARE(greyPixels(square), 0);
    }

    // Inside the dialog the copy button's own label confirms the copy and no snack bar appears; a
    // copy from the card is confirmed by the snack bar, as cardCopyShowsTheSnackBar checks.
    void dialogCopiesAndShowsTheCheckMark() {
        ScreenFixture screen;
        screen.list(QString());
        QVERIFY(screen.openScanDialog(QStringLiteral("store-card")));
        QVERIFY(screen.find(QStringLiteral("close-dialog-button"))->hasActiveFocus());
        QCOMPARE(screen.text(QStringLiteral("dialog-copy-button")),
                 screen.app->texts()->copyStoreLink());
        screen.click(screen.find(QStringLiteral("dialog-copy-button")));
        QCOMPARE(QGuiApplication::clipboard()->text(), shellwickStoreUri());
        QCOMPARE(screen.text(QStringLiteral("dialog-copy-button")),
                 screen.app->texts()->linkCopied());
        QVERIFY(!screen.shows(QStringLiteral("snack-bar")));

        screen.click(screen.find(QStringLiteral("close-dialog-button")));
        // The dialog may take a few frames to go, so the focus is looked at only once its content
        // is no longer shown.
        QTRY_VERIFY(!screen.shows(QStringLiteral("scan-link-dialog-content")));
        QVERIFY(screen.cardItem(QStringLiteral("store-card"), QStringLiteral("qr-button"))
                    ->hasActiveFocus());
    }

    // An open QR dialog, whether it has copied its link, and a link's message that it did not
    // open, stay through a change of arrangement both ways across 780 px; closing the dialog then
    // puts the focus back on the QR button of the card as it is made now.
    void dialogAndMessageSurviveAChangeOfArrangement_data() {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("wide to middle") << QSize(960, 640) << QSize(700, 640);
        QTest::newRow("middle to wide") << QSize(700, 640) << QSize(960, 640);
    }

    // Builds the whole state before resizing: a failed link on the store card and an opened,
    // copied dialog from the guide card. Using two cards shows that the message and the returning
    // focus each stay with their own card.
    void dialogAndMessageSurviveAChangeOfArrangement() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        ScreenFixture screen(QStringLiteral("en"), from);
        screen.list(QString());
        // What a click does; the button may be scrolled out of view.
        QVERIFY(QMetaObject::invokeMethod(
            screen.cardItem(QStringLiteral("store-card"), QStringLiteral("open-button")),
            "clicked"));
        screen.urlOpener.answer(false);
        screen.settle();
        QVERIFY(screen.openScanDialog(QStringLiteral("guide-card")));
        screen.click(screen.find(QStringLiteral("dialog-copy-button")));

        screen.resize(to);
        QTRY_VERIFY(screen.shows(QStringLiteral("scan-link-dialog-content")));
        QVERIFY(
            screen.cardItem(QStringLiteral("store-card"), QStringLiteral("open-failed-message")));
        // Exactly one: the change must not leave one dialog from each arrangement.
        QCOMPARE(screen.findAll(QStringLiteral("scan-link-dialog-content")).size(), 1);
        QCOMPARE(screen.text(QStringLiteral("dialog-copy-button")),
                 screen.app->texts()->linkCopied());

        screen.click(screen.find(QStringLiteral("close-dialog-button")));
        QTRY_VERIFY(!screen.shows(QStringLiteral("scan-link-dialog-content")));
        QVERIFY(screen.cardItem(QStringLiteral("guide-card"), QStringLiteral("qr-button"))
                    ->hasActiveFocus());
        // Closed, it stays closed through the next change, and opened again it has copied nothing.
        screen.resize(from);
        QVERIFY(!screen.shows(QStringLiteral("scan-link-dialog-content")));
        QVERIFY(screen.openScanDialog(QStringLiteral("guide-card")));
        QCOMPARE(screen.text(QStringLiteral("dialog-copy-button")),
                 screen.app->texts()->copyGuideLink());
    }

    // The dialogs are made when first shown, not with the window.
    void noDialogIsMadeBeforeOneOpens() {
        ScreenFixture screen;
        screen.list(QString());
        // findChildren walks the object tree whether or not something is visible, so a dialog
        // already made but still closed would be found too. Searching for QObject also matches
        // objects that are not items.
        QVERIFY(screen.root()
                    ->window()
                    ->findChildren<QObject*>(QStringLiteral("scan-link-dialog"))
                    .isEmpty());
    }

    // The Copy / Select all menu of a selectable text is made on the first right click.
    void selectableTextMenuCopiesTheSelection() {
        ScreenFixture screen;
        screen.list(QString());
        const QQuickItem* dialog = screen.openScanDialog(QStringLiteral("guide-card"));
        QVERIFY(dialog);
        const QQuickItem* link = dialog->findChild<QQuickItem*>(QStringLiteral("dialog-link"));
        QVERIFY(link);
        QVERIFY(!link->findChild<QObject*>(QStringLiteral("context-select-all")));
        // Works out the centre anew at each call and clicks there, so the click lands on the link
        // wherever it then is.
        const auto rightClick = [&screen, link] {
            const QPointF centre = link->mapToScene({link->width() / 2, link->height() / 2});
            QTest::mouseClick(&screen.view, Qt::RightButton, {}, centre.toPoint());
            screen.settle();
        };
        rightClick();
        QTRY_VERIFY(screen.shows(QStringLiteral("context-select-all")));
        QCOMPARE(screen.text(QStringLiteral("context-copy")), screen.app->toolkitTexts()->copy());
        // Nothing is selected yet, so Copy is listed but disabled.
        QVERIFY(!screen.find(QStringLiteral("context-copy"))->isEnabled());
        screen.click(screen.find(QStringLiteral("context-select-all")));
        // The first menu has to be gone before the second right click, or the wait for
        // "context-copy" below could be met by the old menu.
        QTRY_VERIFY(!screen.shows(QStringLiteral("context-select-all")));

        // An earlier test copies this same guide link. Without clearing, that leftover would
        // satisfy the last check even if Copy did nothing.
        QGuiApplication::clipboard()->clear();
        rightClick();
        QTRY_VERIFY(screen.shows(QStringLiteral("context-copy")));
        screen.click(screen.find(QStringLiteral("context-copy")));
        QCOMPARE(QGuiApplication::clipboard()->text(), usbDebuggingGuideUri());
    }

    void cardCopyShowsTheSnackBar() {
        ScreenFixture screen;
        screen.list(QString());
        screen.click(
            screen.cardItem(QStringLiteral("guide-card"), QStringLiteral("copy-link-button")));
        QCOMPARE(QGuiApplication::clipboard()->text(), usbDebuggingGuideUri());
        QCOMPARE(screen.text(QStringLiteral("snack-bar-text")), screen.app->texts()->linkCopied());
    }

    void openFailureShowsAndClears_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("linkShownOnFailure");
        // Only the store card also spells out its link when opening fails; the guide card shows
        // just the message.
        QTest::newRow("guide") << "guide-card" << usbDebuggingGuideUri() << false;
        QTest::newRow("store") << "store-card" << shellwickStoreUri() << true;
    }

    void openFailureShowsAndClears() {
        QFETCH(QString, card);
        QFETCH(QString, link);
        QFETCH(bool, linkShownOnFailure);
        ScreenFixture screen;
        screen.list(QString());
        // Looks the item up afresh at each use, since the message and link come and go with the
        // state. A null result means that the item is not shown, which the checks below rely on.
        const auto item = [&](const char* name) {
            return screen.cardItem(card, QString::fromLatin1(name));
        };

        screen.click(item("open-button"));
        QCOMPARE(screen.urlOpener.requests(), QStringList{link});
        // Pending: only the open button waits.
        QVERIFY(!item("open-button")->isEnabled());
        QVERIFY(item("qr-button")->isEnabled());
        QVERIFY(item("copy-link-button")->isEnabled());

        screen.urlOpener.answer(false);
        screen.settle();
        QVERIFY(item("open-button")->isEnabled());
        QCOMPARE(item("open-failed-message")->property("text").toString(),
                 screen.app->texts()->linkOpenFailed());
        QCOMPARE(item("open-failed-link") != nullptr, linkShownOnFailure);
        if (linkShownOnFailure) {
            QCOMPARE(item("open-failed-link")->property("text").toString().remove(breakMark), link);
        }

        // A second attempt that succeeds has to take away what the failed one left on the card.
        screen.click(item("open-button"));
        screen.urlOpener.answer(true);
        screen.settle();
        QVERIFY(!item("open-failed-message"));
        QVERIFY(!item("open-failed-link"));
    }

    // A selectable link wraps after its separators, not inside a word, and copies as the link
    // itself, by Ctrl+C or by Edit › Copy, which calls copy() by name.
    void selectableLinksWrapBetweenTheirPartsAndCopyWhole_data() {
        QTest::addColumn<QString>("shownIn");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("guide, QR dialog, Ctrl+C") << "dialog"
                                                  << "guide-card" << usbDebuggingGuideUri() << true;
        QTest::newRow("store, QR dialog, Edit menu")
            << "dialog"
            << "store-card" << shellwickStoreUri() << false;
        QTest::newRow("store, not opened, Ctrl+C") << "failure"
                                                   << "store-card" << shellwickStoreUri() << true;
    }

    void selectableLinksWrapBetweenTheirPartsAndCopyWhole() {
        QFETCH(QString, shownIn);
        QFETCH(QString, card);
        QFETCH(QString, link);
        QFETCH(bool, byKeys);
        // A 288 window leaves the dialog a body of 256, narrow enough that the links have to wrap.
        ScreenFixture screen(QStringLiteral("en"), {288, 700});
        screen.list(QString());
        QQuickItem* text = nullptr;
        if (shownIn == u"dialog") {
            QVERIFY(screen.openScanDialog(card));
            text = screen.find(QStringLiteral("dialog-link"));
        } else {
            // Invoked by name rather than clicked, since in a window this narrow the button may be
            // scrolled out of view.
            QVERIFY(QMetaObject::invokeMethod(screen.cardItem(card, QStringLiteral("open-button")),
                                              "clicked"));
            screen.urlOpener.answer(false);
            screen.settle();
            text = screen.cardItem(card, QStringLiteral("open-failed-link"));
        }
        QVERIFY(text);

        // Laid out in the card's width once a frame is drawn.
        screen.grab();
        const QStringList lines = shownLines(text);
        // Guards the loop below, which would check nothing if the link fitted on one line.
        QVERIFY2(lines.size() > 1, qPrintable(lines.join(u'|')));
        // The last line is left out: it ends where the link ends, not at a break mark.
        for (const QString& line : lines.mid(0, lines.size() - 1)) {
            QVERIFY2(line.endsWith(breakMark), qPrintable(lines.join(u'|')));
        }
        // Taking the marks away must give back the exact link, so the marks are all that was added
        // to it.
        QCOMPARE(lines.join(QString()).remove(breakMark), link);
        // A screen reader reads the link, not the marks.
        const QAccessibleInterface* readOut = QAccessible::queryAccessibleInterface(text);
        QVERIFY(readOut);
        QCOMPARE(readOut->text(QAccessible::Name), link);

        // With nothing selected, a copy leaves the clipboard as it was.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        // Key presses go to the item with the focus, so that way needs it set first; calling
        // copy() by name does not.
        const auto copy = [&] {
            if (byKeys) {
                text->forceActiveFocus();
                QTest::keySequence(&screen.view, QKeySequence::Copy);
            } else {
                QMetaObject::invokeMethod(text, "copy");
            }
        };
        copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        // The same copy now has to change the clipboard, which also proves that the call before it
        // reached the item and left "kept" alone for want of a selection.
        QVERIFY(QMetaObject::invokeMethod(text, "selectAll"));
        copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), link);
    }

    // Points are pixels of the 32 by 32 tile and are compared exactly, so each must lie well
    // inside a flat area, clear of smoothed edges. The ribbon and the point below it share x 23,
    // which shows that the ribbon ends between y 11 and y 17. The three tile points bound the book
    // above, to the right and below.
    void guideIconPaintsEachShapeInItsColour_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("colour");
        const QColor tileLight(0xE4, 0xF0, 0xFF);
        QTest::newRow("left page") << QPoint(10, 15) << QColor(0x4C, 0x82, 0xE8);
        QTest::newRow("right page") << QPoint(19, 18) << QColor(0x24, 0xAA, 0x9C);
        QTest::newRow("ribbon") << QPoint(23, 11) << QColor(0xFF, 0xD2, 0x69);
        QTest::newRow("below the ribbon") << QPoint(23, 17) << QColor(0x24, 0xAA, 0x9C);
        QTest::newRow("above the book") << QPoint(16, 4) << tileLight;
        QTest::newRow("right of the book") << QPoint(28, 16) << tileLight;
        QTest::newRow("below the book") << QPoint(10, 27) << tileLight;
    }

    void guideIconPaintsEachShapeInItsColour() {
        QFETCH(QPoint, point);
        QFETCH(QColor, colour);
        ScreenFixture screen;
        // The tile's background depends on the appearance, and the expected light colour holds
        // only with dark off.
        screen.setDark(false);
        const QQuickItem* tile = screen.find(QStringLiteral("usb-debugging-guide-icon"));
        QVERIFY(tile);
        // At this size a point in the table is the same pixel in the crop; at another size the
        // points would fall on other parts of the drawing.
        QCOMPARE(tile->size(), QSizeF(32, 32));
        const QImage icon = sceneCrop(screen, tile);
        QCOMPARE(icon.pixelColor(point).rgb(), colour.rgb());
    }

    // In dark mode the background at (16, 4) changes from E4F0FF to 21364F, while the left page at
    // (10, 15) keeps the 4C82E8 it has in light mode.
    void guideTileFollowsTheAppearance() {
        ScreenFixture screen;
        screen.setDark(true);
        const QImage icon =
            sceneCrop(screen, screen.find(QStringLiteral("usb-debugging-guide-icon")));
        QCOMPARE(icon.pixelColor(16, 4).rgb(), QColor(0x21, 0x36, 0x4F).rgb());
        QCOMPARE(icon.pixelColor(10, 15).rgb(), QColor(0x4C, 0x82, 0xE8).rgb());
    }
};

// Runs the slots in the order they are declared, within one application object. The moc file has
// to be included after the class, because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(HelpScreensTest)
#include "tst_help_screens.moc"
