import QtQuick
import Cordaway

// One glyph of the bundled Material Icons font, by its ligature name; decorative.
Text {
    property string name
    property real size: 24

    text: name
    font.family: Fonts.icons
    font.pixelSize: size
    textFormat: Text.PlainText
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignHCenter
    Accessible.ignored: true
}
