#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace cordaway {

void Clipboard::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

} // namespace cordaway
