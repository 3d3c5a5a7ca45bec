#include "LocalizedMenuItem.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

namespace cordaway::LocalizedMenuItem {

namespace {

const QString fullScreenKey = QStringLiteral("macMenuEnterFullScreen");
const QString exitFullScreenKey = QStringLiteral("macMenuExitFullScreen");

} // namespace

QString localizationKey(const QAction& action) {
    // Qt Designer sets a menu's properties on the menu, not on the action that opens it.
    const QVariant key = action.property(keyProperty);
    if (!key.isValid() && action.menu()) {
        return action.menu()->property(keyProperty).toString();
    }
    return key.toString();
}

bool isFullScreenCommand(const QAction& action) {
    return localizationKey(action) == fullScreenKey;
}

void updateTitle(QAction& action, const MenuStrings& strings, bool isFullScreen) {
    const QString key =
        isFullScreenCommand(action) && isFullScreen ? exitFullScreenKey : localizationKey(action);
    const auto text = strings.constFind(key);
    if (key.isEmpty() || text == strings.constEnd()) {
        return;
    }
    // A catalogue text is shown as written; "&" would otherwise mark a shortcut letter.
    // A submenu's title is its action's text, so a menu bar entry relabels its menu too.
    QString label = *text;
    action.setText(label.replace(u'&', QStringLiteral("&&")));
}

} // namespace cordaway::LocalizedMenuItem
