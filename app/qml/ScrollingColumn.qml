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
    // A column without margins of its own makes room for the scroll bar while it shows, so that
    // the bar does not lie over the frames of the parts.
    readonly property real scrollBarRoom: scrollBar.visible && contentMargins < 12 ? 12 : 0
    leftPadding: mirrored ? scrollBarRoom : 0
    rightPadding: mirrored ? 0 : scrollBarRoom

    // Shown for as long as there is more than the column shows, not only while it scrolls: it
    // says that the list goes on. Thin, in the app's colours, wider under the pointer.
    ScrollBar.vertical: ScrollBar {
        id: scrollBar
        objectName: "scroll-bar"
        parent: scroller
        x: scroller.mirrored ? 0 : scroller.width - width
        y: scroller.topPadding
        height: scroller.availableHeight
        policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        contentItem: Rectangle {
            implicitWidth: scrollBar.hovered || scrollBar.pressed ? 8 : 4
            radius: width / 2
            color: Theme.tint(Theme.roles.onSurfaceVariant,
                              scrollBar.pressed ? 0.7 : scrollBar.hovered ? 0.55 : 0.4)
        }
        background: Item {}
    }

    Connections {
        target: scroller.Window
        function onActiveFocusItemChanged() {
            scroller.reveal(scroller.Window.activeFocusItem)
        }
    }

    // A card is shown whole, as the unit the user reads, when it fits; anything else with
    // a margin round it.
    function reveal(focused: Item) {
        const control = focused as T.Control
        const field = focused as T.TextField
        // Only the keyboard focuses a card.
        const byKeyboard = control ? control.visualFocus
                                   : focused instanceof ListCard
                                     || field !== null && (field.focusReason === Qt.TabFocusReason
                                                           || field.focusReason === Qt.BacktabFocusReason)
        if (!byKeyboard)
            return
        const flickable = contentItem as Flickable
        let shown = focused
        for (let ancestor = focused; ancestor; ancestor = ancestor.parent) {
            if (ancestor instanceof ListCard && ancestor.height <= flickable.height)
                shown = ancestor
            if (ancestor === flickable.contentItem) {
                scrollTo(flickable, shown.mapToItem(flickable.contentItem, 0, 0, shown.width,
                                                    shown.height))
                return
            }
        }
    }

    // Brings a part, or an item inside one, into view as a focus move would.
    function show(item: Item) {
        const flickable = contentItem as Flickable
        scrollTo(flickable, item.mapToItem(flickable.contentItem, 0, 0, item.width, item.height))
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
