import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Where the action bar stands when it is pinned under the list: never more than maximumHeight,
// scrolling inside itself beyond that.
ScrollView {
    id: view

    // The column the action bar goes into.
    readonly property Item place: column
    property real maximumHeight

    Layout.fillWidth: true
    Layout.preferredHeight: Math.min(column.implicitHeight, maximumHeight)
    contentWidth: availableWidth
    clip: true

    ColumnLayout {
        id: column
        width: view.availableWidth
        spacing: 0
    }
}
