#pragma once

#include "QrSymbol.h"

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cordaway {

// A text as a QR code filling the item's square: black modules on white, with a quiet zone of
// at least 0.12 of the side all around, each module a whole number of device pixels.
class QrCodeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(QrCode)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit QrCodeItem(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    void paint(QPainter* painter) override;

signals:
    void textChanged();

private:
    QString m_text;
    std::optional<QrSymbol> m_symbol;
};

} // namespace cordaway
