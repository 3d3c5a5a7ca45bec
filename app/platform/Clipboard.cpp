#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace cordaway {

void Clipboard::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void Clipboard::setSelectionText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        clipboard->setText(text, QClipboard::Selection);
    }
}

} // namespace cordaway
