#include "GuideIconItem.h"

#include <QPainter>
#include <QPainterPath>

namespace cordaway {

namespace {

QPainterPath leftPage() {
    QPainterPath path({6, 8.5});
    path.quadTo({11, 7.2}, {15.25, 10});
    path.lineTo(15.25, 23.5);
    path.quadTo({11, 20.7}, {6, 22});
    path.closeSubpath();
    return path;
}

QPainterPath rightPage() {
    QPainterPath path({16.75, 10});
    path.quadTo({21, 7.2}, {26, 8.5});
    path.lineTo(26, 22);
    path.quadTo({21, 20.7}, {16.75, 23.5});
    path.closeSubpath();
    return path;
}

QPainterPath ribbon() {
    QPainterPath path({21, 8.3});
    path.quadTo({23, 8}, {25, 8.3});
    path.lineTo(25, 16);
    path.lineTo(23, 14.5);
    path.lineTo(21, 16);
    path.closeSubpath();
    return path;
}

} // namespace

GuideIconItem::GuideIconItem(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setImplicitSize(32, 32);
}

void GuideIconItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // The ribbon comes last: it lies on the right page.
    painter->fillPath(leftPage(), QColor(0xFF4C82E8));
    painter->fillPath(rightPage(), QColor(0xFF24AA9C));
    painter->fillPath(ribbon(), QColor(0xFFFFD269));
}

} // namespace cordaway
