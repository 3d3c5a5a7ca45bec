import QtQuick
import QtQuick.Templates as T
import Cordaway

// The keyboard focus ring round a control, in the app's primary colour; the style's own is a
// faint ripple, drawn as a square box round a rounded button. Placed inside the control; round an
// item that is no control, told what it goes round and when it shows.
Rectangle {
    objectName: "focus-ring"

    property T.Control control
    // What the ring goes round, in the control's coordinates: its background unless told.
    property Item around: control ? control.background : null
    property bool shown: control !== null && control.visualFocus
    property real cornerRadius: around ? around.height / 2 : 0
    readonly property real gap: 2

    visible: shown && around !== null
    x: around ? around.x - gap - border.width : 0
    y: around ? around.y - gap - border.width : 0
    width: around ? around.width + 2 * (gap + border.width) : 0
    height: around ? around.height + 2 * (gap + border.width) : 0
    radius: cornerRadius + gap + border.width
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
}
