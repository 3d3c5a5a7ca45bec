#include "QrCodeItem.h"

#include <QPainter>

#include <algorithm>

namespace cordaway {

namespace {

constexpr qreal quietZoneShare = 0.12;

} // namespace

QrCodeItem::QrCodeItem(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    // Modules must meet edge to edge; smoothing would blur them into grey seams.
    setAntialiasing(false);
}

void QrCodeItem::setText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    m_symbol = encodeQrSymbol(text.toUtf8());
    update();
    emit textChanged();
}

void QrCodeItem::paint(QPainter* painter) {
    const qreal side = std::min(width(), height());
    painter->fillRect(QRectF(0, 0, side, side), Qt::white);
    if (!m_symbol || m_symbol->size == 0) {
        return;
    }
    const qreal quietZone = quietZoneShare * side;
    const qreal module = (side - 2 * quietZone) / m_symbol->size;
    // Each module spans from its own edge to the next module's edge, so no gaps open between
    // modules whatever the fractional module size.
    const auto edge = [&](int index) { return quietZone + index * module; };
    for (int y = 0; y < m_symbol->size; ++y) {
        for (int x = 0; x < m_symbol->size; ++x) {
            if (m_symbol->dark(x, y)) {
                painter->fillRect(
                    QRectF(QPointF(edge(x), edge(y)), QPointF(edge(x + 1), edge(y + 1))),
                    Qt::black);
            }
        }
    }
}

} // namespace cordaway
