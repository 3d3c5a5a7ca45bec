import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Layouts
import Cordaway

// A vertically scrolling column of parts, its children, 12 apart. Keyboard focus moving onto a
// control inside scrolls it into view; a click does not, or the control would move away from
// under the pointer before the release.
ScrollView {
    id: scroller

    default property alias parts: partsColumn.data
    property real contentMargins: 0

    contentWidth: availableWidth
    clip: true

    Connections {
        target: scroller.Window
        function onActiveFocusItemChanged() {
            scroller.reveal(scroller.Window.activeFocusItem)
        }
    }

    // A device card is shown whole, as the unit the user reads, when it fits; anything else with
    // a margin round it.
    function reveal(focused: Item) {
        const control = focused as T.Control
        if (!control || !control.visualFocus)
            return
        const flickable = contentItem as Flickable
        let shown = focused
        for (let ancestor = focused; ancestor; ancestor = ancestor.parent) {
            if (ancestor instanceof DeviceCard && ancestor.height <= flickable.height)
                shown = ancestor
            if (ancestor === flickable.contentItem) {
                scrollTo(flickable, shown.mapToItem(flickable.contentItem, 0, 0, shown.width,
                                                    shown.height))
                return
            }
        }
    }

    function scrollTo(flickable: Flickable, box: rect) {
        const margin = shownMargin(box, flickable.height)
        const top = box.y - margin
        const bottom = box.y + box.height + margin
        if (top < flickable.contentY) {
            flickable.contentY = Math.max(0, top)
        } else if (bottom > flickable.contentY + flickable.height) {
            flickable.contentY = Math.min(bottom - flickable.height,
                                          flickable.contentHeight - flickable.height)
        }
    }

    function shownMargin(box: rect, room: real): real {
        return Math.max(0, Math.min(16, (room - box.height) / 2))
    }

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
