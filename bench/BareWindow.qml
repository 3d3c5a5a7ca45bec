import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Pane {
    Material.theme: Material.System

    Column {
        anchors.centerIn: parent
        spacing: 16

        Label {
            text: "A bare window"
        }
        CheckBox {
            text: "Checked"
            checked: true
        }
        Button {
            text: "Press"
            highlighted: true
        }
    }
}
