import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Cordaway

// The main window's content: the page, arranged by the window's size, centred and at most 1180
// wide, and the messages shown over it.
Pane {
    id: root
    objectName: "root"

    required property AdbApp app
    required property UrlOpener urlOpener
    required property DesktopAppearance desktopAppearance
    // The desktop's preference; the screenshots pick one. Qt's own Material.System only looks
    // at the palette once, at start.
    property int appearance: desktopAppearance.dark ? Material.Dark : Material.Light
    // How much larger than normal the user wants text; the host reads it from the desktop's
    // font.
    property real textScale: 1

    readonly property bool compact: height < 450 || textScale > 1
    readonly property bool wide: width >= 780 && !compact
    readonly property bool narrowHeader: width < 380
    readonly property string arrangement: wide ? "wide" : compact ? "compact" : "middle"
    readonly property real pageWidth: Math.min(width, 1180)
    readonly property AppLocalizations texts: app.texts

    padding: 0
    // The page holds the keyboard focus when the window opens, without a ring: the first Tab goes
    // to the header's first control, and Enter waits until a button is focused.
    focus: true
    Material.theme: appearance
    Material.accent: Theme.primary
    Material.primary: Theme.primary
    Material.background: Theme.surface
    Material.foreground: Theme.roles.onSurface
    LayoutMirroring.enabled: Theme.rightToLeft
    LayoutMirroring.childrenInherit: true
    // Qt 6.4's type information has no QLocale for the tools to check this against.
    locale: Qt.locale(app.localeName) // qmllint disable type

    Keys.onPressed: event => ButtonKeys.pressFocusedButton(event, Window.activeFocusItem)

    Binding {
        target: Theme
        property: "dark"
        value: root.Material.theme === Material.Dark
    }
    Binding {
        target: Theme
        property: "localeName"
        value: root.app.localeName
    }

    // Shows a short confirmation at the bottom of the page.
    function showMessage(message: string) {
        snackBar.show(message)
    }

    Page {
        id: page
        app: root.app
        urlOpener: root.urlOpener
        arrangement: root.arrangement
        narrowHeader: root.narrowHeader
        width: root.pageWidth
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        onAddressCopied: root.showMessage(root.texts.addressCopied)
        onLinkCopied: root.showMessage(root.texts.linkCopied)
    }

    // An item's box in the page, followed as the layout moves it or a list scrolls it: summed
    // along its parents, where mapToItem would say nothing of a change.
    function boxInPage(item: Item): rect {
        let x = 0
        let y = 0
        for (let ancestor = item; ancestor && ancestor !== root; ancestor = ancestor.parent) {
            x += ancestor.x
            y += ancestor.y
        }
        return Qt.rect(x, y, item.width, item.height)
    }

    // At the bottom of the page, unless the action bar is there: then just above it, or below
    // it when it is too near the top for that.
    function snackBarY(height: real): real {
        const bottom = root.height - 16 - height
        const box = boxInPage(page.keptClear)
        const barBottom = box.y + box.height
        if (bottom >= barBottom + 8 || bottom + height + 8 <= box.y)
            return bottom
        const above = box.y - 8 - height
        return above >= 8 ? above : Math.min(barBottom + 8, bottom)
    }

    SnackBar {
        id: snackBar
        objectName: "snack-bar"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.snackBarY(height)
        z: 10
    }
}
