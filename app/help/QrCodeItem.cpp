#include "QrCodeItem.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace cordaway {

namespace {

constexpr qreal quietZoneShare = 0.12;

} // namespace

QrCodeItem::QrCodeItem(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    // Modules must meet edge to edge; smoothing would blur them into grey seams, and wherever it is
    // drawn on the scene at a fraction of a pixel, the texture is sampled, not blended.
    setAntialiasing(false);
    setSmooth(false);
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
    // Every module is the same whole number of device pixels and starts on a pixel edge: a
    // module edge inside a pixel would paint that pixel grey.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int pixels = int(side * ratio);
    const int quietZone = int(std::ceil(quietZoneShare * pixels));
    const int module = std::max(0, pixels - 2 * quietZone) / m_symbol->size;
    const int origin = (pixels - module * m_symbol->size) / 2;
    painter->save();
    painter->scale(1 / ratio, 1 / ratio);
    for (int y = 0; y < m_symbol->size; ++y) {
        for (int x = 0; x < m_symbol->size; ++x) {
            if (m_symbol->dark(x, y)) {
                painter->fillRect(origin + x * module, origin + y * module, module, module,
                                  Qt::black);
            }
        }
    }
    painter->restore();
}

} // namespace cordaway
