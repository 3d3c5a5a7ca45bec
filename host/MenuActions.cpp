#include "MenuActions.h"

#include "AboutBox.h"
#include "SelectionCommands.h"
#include "ui_MainWindow.h"

#include "help/HelpLinkUris.h"
#include "platform/UrlOpener.h"
#include "shell/AdbApp.h"

#include <QCoreApplication>
#include <QMainWindow>

namespace cordaway {

MenuActions::MenuActions(QMainWindow& window, const Ui::MainWindow& ui,
                         const ScreenServices& services)
    : QObject(&window)
    , m_window(window)
    , m_app(services.app)
    , m_urlOpener(services.urlOpener) {
    connect(ui.actionAbout, &QAction::triggered, this,
            [this] { openAboutBox(m_window, m_app, m_urlOpener); });
    connect(ui.actionQuit, &QAction::triggered, this, [] { QCoreApplication::quit(); });
    // Through the page's opener: the page's guide card reports an answer that the guide did not
    // open in place, as it does for its own link, with the link to copy.
    connect(ui.actionHelp, &QAction::triggered, this,
            [this] { m_urlOpener.open(usbDebuggingGuideUri()); });
    new SelectionCommands(*ui.actionCopy, *ui.actionSelectAll, *services.app.page(), this);
    connectWindow(ui);
}

void MenuActions::connectWindow(const Ui::MainWindow& ui) {
    QMainWindow* window = &m_window;
    connect(ui.actionFullScreen, &QAction::triggered, this,
            [window] { window->isFullScreen() ? window->showNormal() : window->showFullScreen(); });
#ifdef Q_OS_MACOS
    connect(ui.actionMinimize, &QAction::triggered, this, [window] { window->showMinimized(); });
    connect(ui.actionZoom, &QAction::triggered, this,
            [window] { window->isMaximized() ? window->showNormal() : window->showMaximized(); });
    connect(ui.actionBringAllToFront, &QAction::triggered, this, [window] {
        window->raise();
        window->activateWindow();
    });
#endif
}

} // namespace cordaway
