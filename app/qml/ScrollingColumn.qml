import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A vertically scrolling column of parts, its children, 12 apart.
ScrollView {
    id: scroller

    default property alias parts: partsColumn.data
    property real contentMargins: 0

    contentWidth: availableWidth
    clip: true

    ColumnLayout {
        x: scroller.contentMargins
        y: scroller.contentMargins
        width: scroller.availableWidth - 2 * scroller.contentMargins
        spacing: 12
        ColumnLayout {
            id: partsColumn
            spacing: 12
            Layout.fillWidth: true
        }
        Item {
            Layout.preferredHeight: scroller.contentMargins
        }
    }
}
