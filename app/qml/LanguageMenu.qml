pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import QtQuick.Controls
import QtQuick.Controls.Material
import Cordaway

// "System default", then every supported language under its own name, one of them marked as
// the choice. Picking one hands its tag to the shell, which switches the interface, and closes
// the menu; the checked entry starts highlighted. Typing a name's first letters highlights that
// language. A popup takes neither the page's colours nor its direction from the page, so the menu
// and its entries are told.
Menu {
    id: menu
    objectName: "language-menu"

    required property AdbApp app

    // The widest entry shown whole, as far as the window allows; never taller than the window,
    // the entries scroll inside.
    property real widestEntry: 0
    margins: 16
    width: Math.min(Math.max(implicitWidth, widestEntry),
                    Overlay.overlay ? Overlay.overlay.width - 2 * margins : widestEntry)
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.primary
    Material.foreground: Theme.roles.onSurface
    // What was typed since the menu opened, with no pause of a second or more between the keys.
    property string typed
    property Timer typingPause: Timer {
        interval: 1000
        onTriggered: menu.typed = ""
    }

    function typeAhead(event: KeyEvent) {
        const text = event.text
        const modifiers = Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier
        // Space picks, as in any menu; Escape, Return, Tab and the like type nothing.
        if (text.trim() === "" || text.charCodeAt(0) < 0x20 || text === "\u007f"
                || (event.modifiers & modifiers) !== 0)
            return
        event.accepted = true
        typed += text
        typingPause.restart()
        const row = app.languages.rowMatchingTyped(typed, currentIndex)
        if (row < 0)
            return
        currentIndex = row
        const entries = contentItem as ListView
        entries.positionViewAtIndex(row, ListView.Contain)
    }

    onOpened: {
        typed = ""
        currentIndex = app.languages.checkedIndex
        const entries = contentItem as ListView
        entries.positionViewAtIndex(currentIndex, ListView.Center)
    }

    Instantiator {
        model: menu.app.languages
        delegate: MenuItem {
            id: entry
            required property int index
            required property string tag
            required property string name
            required property bool chosen
            objectName: "language-" + (index === 0 ? "system" : tag)
            text: name
            checkable: true
            checked: chosen
            height: 48
            LayoutMirroring.enabled: Theme.rightToLeft
            LayoutMirroring.childrenInherit: true
            // A one-of-many choice: a radio mark, not a check box.
            indicator: Rectangle {
                objectName: "language-mark"
                x: entry.mirrored ? entry.width - width - entry.rightPadding : entry.leftPadding
                y: entry.topPadding + (entry.availableHeight - height) / 2
                implicitWidth: 20
                implicitHeight: 20
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: entry.checked ? Theme.primary : Theme.roles.onSurfaceVariant
                Rectangle {
                    anchors.centerIn: parent
                    width: 10
                    height: 10
                    radius: width / 2
                    color: Theme.primary
                    visible: entry.checked
                }
            }
            // Qt 6.4 advertises the accessibility Press action on buttons but ignores it.
            Accessible.onPressAction: if (enabled) clicked()
            Keys.onPressed: event => menu.typeAhead(event)
            onTriggered: {
                // The shell decides; the item keeps showing the shell's choice, not its own.
                checked = Qt.binding(() => entry.chosen)
                menu.close()
                menu.app.selectLanguage(tag)
            }
        }
        onObjectAdded: (index, object) => {
            menu.insertItem(index, object)
            menu.widestEntry = Math.max(menu.widestEntry, (object as MenuItem).implicitWidth)
        }
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
