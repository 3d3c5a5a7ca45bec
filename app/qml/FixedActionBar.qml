import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cordaway

// The action bar pinned under the list: never more than maximumHeight, scrolling inside
// itself beyond that.
ScrollView {
    id: fixed

    required property AdbApp app
    property real maximumHeight
    property real bottomRadius: 0

    Layout.fillWidth: true
    Layout.preferredHeight: Math.min(bar.implicitHeight, maximumHeight)
    contentWidth: availableWidth
    clip: true

    ActionBar {
        id: bar
        app: fixed.app
        width: fixed.availableWidth
        bottomRadius: fixed.bottomRadius
    }
}
