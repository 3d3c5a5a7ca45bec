import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Cordaway

// A button shown as an icon alone; its label is the tooltip and the name it is read by.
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
    // Below the button, not above it, so that it never covers the line it acts on.
    ToolTip {
        id: tip
        objectName: "icon-button-tooltip"
        visible: button.hovered || button.visualFocus
        text: button.label
        delay: 500
        y: button.height + 4
        // The label may hold a device's name, which is never markup.
        contentItem: Text {
            text: tip.text
            textFormat: Text.PlainText
            font: tip.font
            wrapMode: Text.Wrap
            color: tip.Material.foreground
        }
    }
    Accessible.name: label
    // Qt 6.4 advertises the accessibility Press action on buttons but ignores it.
    Accessible.onPressAction: if (enabled) clicked()

    FocusRing {
        control: button
    }
}
