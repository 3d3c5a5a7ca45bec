import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cordaway

// The action bar as the page places it: never more than maximumHeight, scrolling inside itself
// beyond that. Pinned under the list, the page gives it a share of its height; in a page that
// scrolls whole, no limit.
ScrollView {
    id: view

    required property AdbApp app
    property real maximumHeight: Infinity
    property real bottomRadius: 0

    Layout.fillWidth: true
    Layout.preferredHeight: Math.min(bar.implicitHeight, maximumHeight)
    contentWidth: availableWidth
    clip: true

    ActionBar {
        id: bar
        app: view.app
        width: view.availableWidth
        bottomRadius: view.bottomRadius
    }
}
