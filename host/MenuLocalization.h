#pragma once

#include "LocalizedMenuItem.h"

#include <QList>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

namespace cordaway {

// Relabels a window's menu bar in the language of the app core: the window title, the
// application menu (the first entry of the bar) and every action that bears a catalogue key.
// Between two language changes only the full-screen command changes, to match the window.
class MenuLocalization {
public:
    explicit MenuLocalization(QMainWindow& window);

    const MenuStrings& menuStrings() const { return m_menuStrings; }

    void applyLocalization(const QString& title, const MenuStrings& menu);
    void localizeMainMenu(bool fullScreenOnly);
    void localize(const QList<QAction*>& items, bool fullScreenOnly);

    void fullScreenChanged();
    void menuOpened(QMenu& menu);

private:
    bool isFullScreen() const;

    QMainWindow& m_window;
    MenuStrings m_menuStrings;
};

} // namespace cordaway
