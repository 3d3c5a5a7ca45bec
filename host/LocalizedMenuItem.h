#pragma once

#include <QHash>
#include <QString>

class QAction;

namespace cordaway {

// Menu texts by catalogue key, as the app core sends them.
using MenuStrings = QHash<QString, QString>;

// The behaviour of a menu action that bears a catalogue key in its "localizationKey" property
// (set in the main window's .ui file): it takes the text of that key whenever the app core sends
// new menu texts. The full-screen command shows the exit text while the window is full screen.
namespace LocalizedMenuItem {

inline constexpr char keyProperty[] = "localizationKey";

QString localizationKey(const QAction& action);
bool isFullScreenCommand(const QAction& action);
// Leaves the action as it is when the map lacks its key.
void updateTitle(QAction& action, const MenuStrings& strings, bool isFullScreen);

} // namespace LocalizedMenuItem

} // namespace cordaway
