import QtQuick
import QtQuick.Controls
import Cordaway

// A flat button whose label is text in the app's primary colour, as the page's text actions
// share one colour role. A long label wraps rather than running over its neighbours.
Button {
    id: button

    flat: true
    font.capitalization: Font.MixedCase
    contentItem: Label {
        text: button.text
        textFormat: Text.PlainText
        font: button.font
        color: button.enabled ? Theme.primary : Theme.tint(Theme.roles.onSurface, 0.38)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // The button carries the name; its label would be read a second time.
        Accessible.ignored: true
    }
}
