#include "MenuLocalization.h"

#include "DesktopMenuWords.h"
#include "MenuMnemonics.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace cordaway {

namespace {

QMenuBar* mainMenu(QMainWindow& window) {
    return qobject_cast<QMenuBar*>(window.menuWidget());
}

} // namespace

MenuLocalization::MenuLocalization(QMainWindow& window)
    : m_window(window) {}

bool MenuLocalization::isFullScreen() const {
    return m_window.isFullScreen();
}

void MenuLocalization::readDesktopWordsFrom(CurrentCatalogue catalogue) {
    m_catalogue = std::move(catalogue);
    applyLocalization(m_window.windowTitle(), m_sentStrings);
}

void MenuLocalization::applyLocalization(const QString& title, const MenuStrings& menu) {
    m_window.setWindowTitle(title);
    m_sentStrings = menu;
    m_menuStrings = withDesktopWords(menu, m_catalogue ? m_catalogue() : nullptr);
    localizeMainMenu(false);
}

void MenuLocalization::localizeMainMenu(bool fullScreenOnly) {
    QMenuBar* bar = mainMenu(m_window);
    if (m_menuStrings.isEmpty() || !bar) {
        return;
    }
    const QList<QAction*> items = bar->actions();
    if (!fullScreenOnly && !items.isEmpty() &&
        LocalizedMenuItem::localizationKey(*items.first()).isEmpty()) {
        // The application menu, a first entry without a key of its own (macOS's; a Linux bar
        // starts with File), shows the app's localized title.
        QString title = m_window.windowTitle();
        items.first()->setText(title.replace(u'&', QStringLiteral("&&")));
    }
    localize(items, fullScreenOnly);
}

void MenuLocalization::localize(const QList<QAction*>& items, bool fullScreenOnly) {
    for (QAction* item : items) {
        if (!fullScreenOnly || LocalizedMenuItem::isFullScreenCommand(*item)) {
            LocalizedMenuItem::updateTitle(*item, m_menuStrings, isFullScreen());
        }
        if (QMenu* submenu = item->menu()) {
            localize(submenu->actions(), fullScreenOnly);
        }
    }
#ifndef Q_OS_MACOS
    // As on other desktop apps, every title and entry has its Alt key, chosen afresh for each
    // language; macOS menus have none.
    MenuMnemonics::assign(items);
#endif
}

void MenuLocalization::fullScreenChanged() {
    if (m_menuStrings.isEmpty()) {
        return;
    }
    if (QMenuBar* bar = mainMenu(m_window)) {
        localize(bar->actions(), true);
    }
}

void MenuLocalization::menuOpened(QMenu& menu) {
    localize(menu.actions(), true);
}

} // namespace cordaway
