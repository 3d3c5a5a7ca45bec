import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The action bar pinned under the list: never more than maximumHeight, scrolling inside
// itself beyond that.
ScrollView {
    id: fixed

    property Component component
    property real maximumHeight

    Layout.fillWidth: true
    Layout.preferredHeight: Math.min(barLoader.implicitHeight, maximumHeight)
    contentWidth: availableWidth
    clip: true

    Loader {
        id: barLoader
        width: fixed.availableWidth
        sourceComponent: fixed.component
    }
}
