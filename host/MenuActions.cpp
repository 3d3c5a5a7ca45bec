#include "MenuActions.h"

#include "HostMessages.h"
#include "SelectionCommands.h"
#include "ui_MainWindow.h"

#include "help/HelpLinkUris.h"
#include "platform/UrlOpener.h"

#include <QCoreApplication>
#include <QMainWindow>

namespace cordaway {

MenuActions::MenuActions(QMainWindow& window, const Ui::MainWindow& ui,
                         const ScreenServices& services)
    : QObject(&window)
    , m_window(window)
    , m_app(services.app)
    , m_urlOpener(services.urlOpener) {
    connect(ui.actionAbout, &QAction::triggered, this, [this] { openAboutBox(m_window, m_app); });
    connect(ui.actionQuit, &QAction::triggered, this, [] { QCoreApplication::quit(); });
    connect(ui.actionHelp, &QAction::triggered, this, &MenuActions::openGuide);
    connect(&m_urlOpener, &UrlOpener::answered, this, &MenuActions::guideAnswered);
    new SelectionCommands(*ui.actionCopy, *ui.actionSelectAll, this);
    connectWindow(ui);
}

void MenuActions::connectWindow(const Ui::MainWindow& ui) {
    QMainWindow* window = &m_window;
    connect(ui.actionFullScreen, &QAction::triggered, this,
            [window] { window->isFullScreen() ? window->showNormal() : window->showFullScreen(); });
    connect(ui.actionMinimize, &QAction::triggered, this, [window] { window->showMinimized(); });
    connect(ui.actionZoom, &QAction::triggered, this,
            [window] { window->isMaximized() ? window->showNormal() : window->showMaximized(); });
    connect(ui.actionBringAllToFront, &QAction::triggered, this, [window] {
        window->raise();
        window->activateWindow();
    });
}

void MenuActions::openGuide() {
    m_guideRequested = true;
    m_urlOpener.open(usbDebuggingGuideUri());
}

void MenuActions::guideAnswered(const QString& url, bool opened) {
    if (!m_guideRequested || url != usbDebuggingGuideUri()) {
        return;
    }
    m_guideRequested = false;
    if (!opened) {
        openLinkFailureBox(m_window, m_app, url);
    }
}

} // namespace cordaway
