import QtQuick
import QtQuick.Controls
import Cordaway

// A short confirmation at the bottom of the page that goes away by itself.
Rectangle {
    id: snackBar

    function show(message) {
        label.text = message
        visible = true
        hideTimer.restart()
    }

    visible: false
    radius: 4
    color: Theme.inverseSurface
    implicitWidth: Math.min(label.implicitWidth + 32, parent ? parent.width - 32 : 600)
    implicitHeight: label.implicitHeight + 28
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label.text

    Label {
        id: label
        objectName: "snack-bar-text"
        anchors.fill: parent
        anchors.margins: 14
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        color: Theme.inverseOnSurface
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }

    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: snackBar.visible = false
    }
}
