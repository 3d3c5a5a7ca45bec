#pragma once

#include "LocalizedMenuItem.h"

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;

namespace cordaway {

class AppLocalizations;

// Relabels a window's menu bar in the language of the app core: the window title, the
// application menu (the first entry of the bar) and every action that bears a catalogue key.
// Between two language changes only the full-screen command changes, to match the window.
class MenuLocalization {
public:
    using CurrentCatalogue = std::function<const AppLocalizations*()>;

    explicit MenuLocalization(QMainWindow& window);

    // Where the words the app core does not send are read (see withDesktopWords); the menus
    // take them at once, and again with every new language.
    void readDesktopWordsFrom(CurrentCatalogue catalogue);

    const MenuStrings& menuStrings() const { return m_menuStrings; }

    void applyLocalization(const QString& title, const MenuStrings& menu);
    void localizeMainMenu(bool fullScreenOnly);
    void localize(const QList<QAction*>& items, bool fullScreenOnly);

    void fullScreenChanged();
    void menuOpened(QMenu& menu);

private:
    bool isFullScreen() const;

    QMainWindow& m_window;
    CurrentCatalogue m_catalogue;
    // As the app core sent them, and with the desktop's own words.
    MenuStrings m_sentStrings;
    MenuStrings m_menuStrings;
};

} // namespace cordaway
