#include "NativeApplicationMenu.h"

#import <AppKit/AppKit.h>

namespace cordaway {

namespace {

QString keyOf(NSMenuItem* item) {
    if (item.action == @selector(hide:)) {
        return QStringLiteral("macMenuHideApp");
    }
    if (item.action == @selector(hideOtherApplications:)) {
        return QStringLiteral("macMenuHideOthers");
    }
    if (item.action == @selector(unhideAllApplications:)) {
        return QStringLiteral("macMenuShowAll");
    }
    if (item.submenu != nil && item.submenu == NSApp.servicesMenu) {
        return QStringLiteral("macMenuServices");
    }
    return QString();
}

} // namespace

void relabelNativeApplicationMenu(const MenuStrings& strings) {
    NSMenu* mainMenu = NSApp.mainMenu;
    if (mainMenu == nil || mainMenu.numberOfItems == 0) {
        return;
    }
    NSMenu* applicationMenu = [mainMenu itemAtIndex:0].submenu;
    for (NSMenuItem* item in applicationMenu.itemArray) {
        const QString key = keyOf(item);
        const auto text = strings.constFind(key);
        if (key.isEmpty() || text == strings.constEnd()) {
            continue;
        }
        item.title = text->toNSString();
        if (item.submenu != nil) {
            item.submenu.title = text->toNSString();
        }
    }
}

} // namespace cordaway
