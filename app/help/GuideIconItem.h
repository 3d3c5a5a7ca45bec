#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace cordaway {

// The guide card's open book: two pages and a bookmark ribbon, drawn at fixed coordinates in a
// 32 x 32 area whatever the item's size. The drawing never changes, so it is painted once.
class GuideIconItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(GuideIcon)
public:
    explicit GuideIconItem(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;
};

} // namespace cordaway
