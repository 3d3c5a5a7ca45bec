import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A vertically scrolling list of parts, one component each, 12 apart.
ScrollView {
    id: scroller

    property list<Component> parts
    property real contentMargins: 0

    contentWidth: availableWidth
    clip: true

    ColumnLayout {
        x: scroller.contentMargins
        y: scroller.contentMargins
        width: scroller.availableWidth - 2 * scroller.contentMargins
        spacing: 12
        Repeater {
            model: scroller.parts.length
            Loader {
                required property int index
                sourceComponent: scroller.parts[index]
                Layout.fillWidth: true
            }
        }
        Item {
            Layout.preferredHeight: scroller.contentMargins
        }
    }
}
