#include "ScreenFixture.h"

#include "DeviceListing.h"
#include "EventLoopDrain.h"
#include "TemporaryPreferences.h"

#include "qml/Screens.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace cordaway::testing {

QCoro::Task<void> nothingSaved(std::optional<QString>) {
    co_return;
}

namespace {

// The Material style and the software renderer are process-wide and must be chosen before the
// first window.
bool chooseLookOnce() {
    static const bool chosen = [] {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    return chosen;
}

bool visibleInScene(const QQuickItem* item) {
    return item->isVisible() && item->width() > 0 && item->height() > 0;
}

// Along the item tree, not the object tree: the items a Repeater makes have no object parent.
void collectVisible(QQuickItem* scope, const QString& objectName, QList<QQuickItem*>& found) {
    const QList<QQuickItem*> children = scope->childItems();
    for (QQuickItem* child : children) {
        if (!child->isVisible()) {
            continue;
        }
        if (child->objectName() == objectName && visibleInScene(child)) {
            found.append(child);
        }
        collectVisible(child, objectName, found);
    }
}

} // namespace

QString shownSerial(const QString& serial) {
    return QChar(0x200e) + serial;
}

ScreenFixture::ScreenFixture(const QString& systemLanguage, QSize size)
    : lookChosen(chooseLookOnce()) {
    app = std::make_unique<AdbApp>(bridge, temporaryPreferences(), std::nullopt, nothingSaved,
                                   [systemLanguage] { return QStringList{systemLanguage}; });
    setUpScreens(*view.engine());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(size);
    view.setInitialProperties(rootScreenProperties({*app, urlOpener, appearance}));
    view.setSource(rootScreenUrl());
    if (view.status() != QQuickView::Ready) {
        qFatal("The root screen did not load: %s",
               qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
    }
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        qFatal("The offscreen window was never exposed");
    }
    settle();
}

ScreenFixture::~ScreenFixture() {
    view.setSource({});
    view.engine()->clearComponentCache();
}

void ScreenFixture::list(const QString& listing, bool permissionIssue) {
    bridge.answerInventory({devicesFrom(listing), permissionIssue});
    settle();
}

void ScreenFixture::poll(const QString& listing) {
    app->page()->retry();
    list(listing);
}

void ScreenFixture::resize(QSize size) {
    view.resize(size);
    settle();
}

void ScreenFixture::settle() {
    drainEventLoop();
    // Laying out can change sizes that call for another layout; a few rounds settle any page.
    for (int round = 0; round < 10 && QQuickTest::qIsPolishScheduled(&view); ++round) {
        if (!QQuickTest::qWaitForPolish(&view)) {
            qFatal("The window never laid its items out");
        }
        drainEventLoop();
    }
}

void ScreenFixture::setDark(bool dark) {
    // Material.Light is 0, Material.Dark is 1.
    root()->setProperty("appearance", dark ? 1 : 0);
    settle();
}

QQuickItem* ScreenFixture::root() const {
    return view.rootObject();
}

QList<QQuickItem*> ScreenFixture::findAll(const QString& objectName) const {
    // The window's content holds the root and the overlay the popups draw on.
    QList<QQuickItem*> found;
    collectVisible(view.contentItem(), objectName, found);
    return found;
}

QQuickItem* ScreenFixture::find(const QString& objectName, const QString& serial) const {
    if (serial.isEmpty()) {
        const QList<QQuickItem*> all = findAll(objectName);
        return all.isEmpty() ? nullptr : all.first();
    }
    const QList<QQuickItem*> cards = findAll(QStringLiteral("device-card-") + serial);
    if (cards.isEmpty()) {
        return nullptr;
    }
    QList<QQuickItem*> found;
    collectVisible(cards.first(), objectName, found);
    return found.isEmpty() ? nullptr : found.first();
}

bool ScreenFixture::shows(const QString& objectName, const QString& serial) const {
    return find(objectName, serial) != nullptr;
}

QString ScreenFixture::text(const QString& objectName, const QString& serial) const {
    const QQuickItem* item = find(objectName, serial);
    return item ? item->property("text").toString() : QString();
}

void ScreenFixture::click(QQuickItem* item) {
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
    settle();
}

QQuickItem* ScreenFixture::cardItem(const QString& cardName, const QString& objectName) const {
    const QList<QQuickItem*> cards = findAll(cardName);
    if (cards.isEmpty()) {
        return nullptr;
    }
    QList<QQuickItem*> found;
    collectVisible(cards.first(), objectName, found);
    return found.isEmpty() ? nullptr : found.first();
}

QQuickItem* ScreenFixture::openScanDialog(const QString& cardName) {
    const QList<QQuickItem*> cards = findAll(cardName);
    if (cards.isEmpty()) {
        return nullptr;
    }
    // What the QR button does; the button may be scrolled out of a small window.
    if (!QMetaObject::invokeMethod(cards.first(), "scan")) {
        return nullptr;
    }
    // Open once its content shows and the opening animation has ended.
    QQuickItem* content = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] {
            content = find(QStringLiteral("scan-link-dialog-content"));
            return content && content->property("dialogOpened").toBool();
        },
        20000);
    return opened ? content : nullptr;
}

QImage ScreenFixture::grab() {
    settle();
    return view.grabWindow();
}

} // namespace cordaway::testing
