#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace cordaway {

class AdbApp;

// The message boxes of the host's menu commands, in the interface language and reading
// direction of the window. Each opens over the window without holding up the event loop, shows
// plain text only, closes with its one button and goes when closed.

// What the app is and who makes it.
QMessageBox* openAboutBox(QWidget& window, const AdbApp& app);
// The link could not be opened; the box shows it, selectable, so it can be copied.
QMessageBox* openLinkFailureBox(QWidget& window, const AdbApp& app, const QString& url);

} // namespace cordaway
