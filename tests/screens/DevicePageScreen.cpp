#include "DevicePageScreen.h"

#include "DeviceListing.h"

#include <QAccessible>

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
    const QRectF box = item->mapRectToItem(list, QRectF({}, item->size()));
    return box.top() >= 0 && box.bottom() <= list->height();
}

QString accessibleName(QQuickItem* item) {
    const QAccessibleInterface* readOut = QAccessible::queryAccessibleInterface(item);
    return readOut ? readOut->text(QAccessible::Name) : QString();
}

} // namespace cordaway::testing
