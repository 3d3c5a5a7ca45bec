pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import QtQuick.Controls
import Cordaway
import "LanguageNames.js" as LanguageNames

// "System default", then every supported language under its own name. Picking one hands its
// tag to the shell, which switches the interface; the checked entry starts highlighted.
Menu {
    id: menu
    objectName: "language-menu"

    required property AdbApp app

    readonly property var entries: [["", app.texts.systemDefaultLanguage]].concat(
                                       LanguageNames.entries)

    function checkedIndex() {
        for (let i = 0; i < entries.length; ++i) {
            if (entries[i][0] === app.languageTag)
                return i
        }
        return 0
    }

    // Never taller than the window; the entries scroll inside.
    margins: 16
    onOpened: {
        currentIndex = checkedIndex()
        contentItem.positionViewAtIndex(currentIndex, ListView.Center)
    }

    Instantiator {
        model: menu.entries
        delegate: MenuItem {
            required property var modelData
            objectName: "language-" + (modelData[0] === "" ? "system" : modelData[0])
            text: modelData[1]
            checkable: true
            checked: modelData[0] === menu.app.languageTag
            height: 48
            onTriggered: {
                // The shell decides; the item keeps showing the shell's choice, not its own.
                checked = Qt.binding(() => modelData[0] === menu.app.languageTag)
                menu.app.selectLanguage(modelData[0])
            }
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
