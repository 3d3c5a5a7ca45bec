import QtQuick
import QtQuick.Controls
import Cordaway

// A flat button whose label is text in the app's primary colour, as the page's text actions
// share one colour role; with an icon before the text when named, and an outline when asked.
// A long label wraps rather than running over its neighbours.
Button {
    id: button

    property string iconName
    property bool outlined: false
    property int labelWrap: Text.Wrap
    // What the label shows, when it differs from the name the button is read by.
    property string shownText: text
    readonly property color labelColour: enabled ? Theme.primary
                                                 : Theme.tint(Theme.roles.onSurface, 0.38)

    flat: true
    font.capitalization: Font.MixedCase
    font.weight: Font.Medium
    // Said outright: Qt 6.4 gives a button its text as its name only once a screen reader is on.
    Accessible.name: text
    // Qt 6.4 advertises the accessibility Press action on buttons but ignores it.
    Accessible.onPressAction: if (enabled) clicked()
    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 36
        radius: height / 2
        color: Theme.tint(Theme.primary, button.down ? 0.12 : button.hovered ? 0.08 : 0)
        border.width: button.outlined ? 1 : 0
        border.color: Theme.outline
    }
    // A label, not a layout, round the icon: wrapped texts inside Qt Quick layouts re-polish in a
    // loop.
    contentItem: Label {
        readonly property real iconRoom: button.iconName !== "" ? 26 : 0
        text: button.shownText
        textFormat: Text.PlainText
        font: button.font
        color: button.labelColour
        wrapMode: button.labelWrap
        leftPadding: button.mirrored ? 0 : iconRoom
        rightPadding: button.mirrored ? iconRoom : 0
        horizontalAlignment: button.iconName !== "" ? Text.AlignLeft : Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // The button carries the name; its label would be read a second time.
        Accessible.ignored: true
        Icon {
            visible: button.iconName !== ""
            name: button.iconName
            size: 18
            color: button.labelColour
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    FocusRing {
        control: button
    }
}
