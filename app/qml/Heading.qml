import QtQuick
import QtQuick.Controls.Material

// A heading, in the page's text colour, read as a heading by screen readers. A Text, not a
// Label: Qt 6.4 exports every Label as a label, whatever its role.
Text {
    color: Material.foreground
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
