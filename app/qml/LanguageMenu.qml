pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import QtQuick.Controls
import Cordaway

// "System default", then every supported language under its own name. Picking one hands its
// tag to the shell, which switches the interface; the checked entry starts highlighted.
Menu {
    id: menu
    objectName: "language-menu"

    required property AdbApp app
    // The 83 entries are made when the menu first opens, not with the window.
    property bool entriesNeeded: false

    // Never taller than the window; the entries scroll inside.
    margins: 16
    onAboutToShow: entriesNeeded = true
    onOpened: {
        currentIndex = app.languages.checkedIndex
        const entries = contentItem as ListView
        entries.positionViewAtIndex(currentIndex, ListView.Center)
    }

    Instantiator {
        active: menu.entriesNeeded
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
            // Qt 6.4 advertises the accessibility Press action on buttons but ignores it.
            Accessible.onPressAction: if (enabled) clicked()
            onTriggered: {
                // The shell decides; the item keeps showing the shell's choice, not its own.
                checked = Qt.binding(() => entry.chosen)
                menu.app.selectLanguage(tag)
            }
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
