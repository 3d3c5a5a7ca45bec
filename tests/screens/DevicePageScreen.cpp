/*
 * Selects devices through the page and answers questions about one drawn item by walking the item
 * tree: listOf climbs to the nearest flickable, and inViewOfItsList measures the item against it.
 */
#include "DevicePageScreen.h"

#include "DeviceListing.h"

#include <QAccessible>

#include <algorithm>

namespace cordaway::testing {

void select(ScreenFixture& screen, const QStringList& serials) {
    for (const QString& serial : serials) {
        screen.app->page()->setSelected(keyOf(serial), true);
    }
    screen.settle();
}

QQuickItem* listOf(const QQuickItem* item) {
    for (QQuickItem* list = item->parentItem(); list; list = list->parentItem()) {
        if (list->inherits("QQuickFlickable")) {
            return list;
        }
    }
    return nullptr;
}

bool inViewOfItsList(const QQuickItem* item) {
    const QQuickItem* list = listOf(item);
    if (!list) {
        return true;
    }
    // Mapped to the list itself, not its moving content, so scrolling shifts the box: in a list
    // 400 high, an item from 380 to 420 fails.
    const QRectF box = item->mapRectToItem(list, QRectF({}, item->size()));
    return box.top() >= 0 && box.bottom() <= list->height();
}

bool showsFocusRing(const QQuickItem* item) {
    const auto rings = item->findChildren<QQuickItem*>(QStringLiteral("focus-ring"));
    // findChildren is recursive, so the parent check rules out a nested control's ring.
    return std::any_of(rings.begin(), rings.end(), [item](const QQuickItem* ring) {
        return ring->isVisible() && ring->parentItem() == item;
    });
}

QString accessibleName(QQuickItem* item) {
    const QAccessibleInterface* readOut = QAccessible::queryAccessibleInterface(item);
    return readOut ? readOut->text(QAccessible::Name) : QString();
}

} // namespace cordaway::testing
