#include "UrlOpener.h"

#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

namespace cordaway {

void DesktopUrlOpener::open(const QString& url) {
    // Opening may take a moment (a browser starting); the answer is delivered after the screen
    // has drawn the pending state.
    QTimer::singleShot(0, this, [this, url] {
        const bool opened = QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
        emit answered(url, opened);
    });
}

} // namespace cordaway
