import QtQuick
import QtQuick.Layouts
import Cordaway

Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: Theme.outlineVariant
}
