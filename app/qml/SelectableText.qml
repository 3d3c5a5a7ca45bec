pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Cordaway

// Read-only text the user can select and copy, with the toolkit's Copy / Select all menu on a
// right click. Always plain text: what it shows may come from a device. A link, set as link
// rather than text, wraps between its parts as the help cards' links do.
TextEdit {
    id: selectable

    required property ToolkitTexts toolkitTexts
    property string link
    // Made on the first right click, not with the text: a menu is one of the dearer things to
    // make, and most texts are never right-clicked.
    property Menu contextMenu: null

    // Every copy comes here: Ctrl+C, the menu below and Edit › Copy, which calls it by name. It
    // leaves out the marks that let a link wrap, so that what is pasted is the link itself.
    function copy() {
        if (selectedText !== "")
            Clipboard.setText(Theme.withoutBreakMarks(selectedText))
    }

    readOnly: true
    selectByMouse: true
    persistentSelection: true
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    color: Theme.roles.onSurface
    selectionColor: Theme.tint(Theme.primary, 0.35)
    selectedTextColor: Theme.roles.onSurface
    // Selected with the mouse only: it shows no sign of keyboard focus, and the buttons beside it
    // copy it from the keyboard.
    activeFocusOnTab: false
    text: Theme.breakableLink(link)
    Accessible.role: Accessible.StaticText
    Accessible.name: Theme.withoutBreakMarks(text)

    Keys.onPressed: event => {
        if (event.matches(StandardKey.Copy)) {
            copy()
            event.accepted = true
        }
    }

    // Selected with the mouse, the text becomes the desktop's selection as shown, marks and all,
    // once the button is up; then it is replaced by the text without them.
    PointHandler {
        acceptedButtons: Qt.LeftButton
        onActiveChanged: if (!active) selectionAfterRelease.restart()
    }
    Timer {
        id: selectionAfterRelease
        interval: 0
        onTriggered: if (selectable.selectedText !== "")
                         Clipboard.setSelectionText(Theme.withoutBreakMarks(selectable.selectedText))
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onClicked: mouse => {
            if (!selectable.contextMenu) {
                selectable.contextMenu = contextMenuComponent.createObject(selectable) as Menu
            }
            selectable.contextMenu.popup()
        }
    }

    Component {
        id: contextMenuComponent
        Menu {
            MenuItem {
                objectName: "context-copy"
                // A popup lives in the overlay, outside the page's mirroring.
                LayoutMirroring.enabled: Theme.rightToLeft
                LayoutMirroring.childrenInherit: true
                text: selectable.toolkitTexts.copy
                enabled: selectable.selectedText.length > 0
                // Qt 6.4 advertises the accessibility Press action on buttons but ignores it.
                Accessible.onPressAction: if (enabled) clicked()
                onTriggered: selectable.copy()
            }
            MenuItem {
                objectName: "context-select-all"
                LayoutMirroring.enabled: Theme.rightToLeft
                LayoutMirroring.childrenInherit: true
                text: selectable.toolkitTexts.selectAll
                Accessible.onPressAction: if (enabled) clicked()
                onTriggered: selectable.selectAll()
            }
        }
    }
}
