import QtQuick
import QtQuick.Controls
import Cordaway

// A button shown as an icon alone; its label is the tooltip and the name it is read by. The
// tooltip follows the pointer alone, as desktop tooltips do: shown for as long as the focus stays,
// it would lie over the text beside the button that the user is reading.
ToolButton {
    id: button

    property string iconName
    property real iconSize: 24
    property string label

    contentItem: Icon {
        name: button.iconName
        size: button.iconSize
        color: Theme.roles.onSurfaceVariant
    }
    ToolTip.visible: hovered
    // The label may hold a device's name, which is never markup. The shared tooltip draws its
    // text as Qt's AutoText, so the label goes in escaped, inside a tag that makes it rich text.
    ToolTip.text: "<span>" + label.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                  + "</span>"
    ToolTip.delay: 500
    Accessible.name: label
    // Qt 6.4 advertises the accessibility Press action on buttons but ignores it.
    Accessible.onPressAction: if (enabled) clicked()

    FocusRing {
        control: button
    }
}
