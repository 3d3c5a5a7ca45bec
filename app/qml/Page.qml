import QtQuick
import QtQuick.Layouts
import Cordaway

// The header, the device section with its action bar, and the help section, each made once and
// placed for the arrangement. Wide: the header, then the device panel with the action bar pinned
// at its bottom, beside the help in a column of its own. Middle: the header, then the devices and
// the help in one scrolling column above the pinned action bar. Compact: everything in one
// scrolling column, the header and the action bar included. A part moves between the places kept
// for it rather than being made again, so that it keeps the focus, an open dialog or menu and
// whatever it shows.
Item {
    id: page
    objectName: "page"

    required property AdbApp app
    required property UrlOpener urlOpener
    required property string arrangement
    property bool narrowHeader: false
    readonly property bool wide: arrangement === "wide"
    readonly property bool compact: arrangement === "compact"
    // The part that a message at the bottom must leave visible: the action bar, or where it is
    // pinned, which may show only part of it.
    readonly property Item keptClear: compact ? actionBar as Item : actionBarPinned as Item

    // Set once the page is made: the parts take their places only then, as Qt Quick's layouts
    // lose track of a part that reaches them while the page is still being made.
    property bool made: false

    signal addressCopied()
    signal linkCopied()

    // Where a moving part may stand, in the order of reading; it shows only while its part is in it.
    component Place: ColumnLayout {
        spacing: 0
        Layout.fillWidth: true
    }

    // Reads the arrangement itself: when it changes, the properties that follow it may not have.
    function placeParts() {
        const inOneColumn = arrangement === "compact"
        header.parent = inOneColumn ? headerInColumn : headerOnTop
        actionBar.parent = inOneColumn ? actionBarInColumn : actionBarPinned.place
        helpLinks.parent = arrangement === "wide" ? helpBeside : helpInColumn
    }
    onArrangementChanged: {
        if (made)
            placeParts()
    }
    Component.onCompleted: {
        made = true
        placeParts()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: page.wide ? 16 : 0

        Divider {
            visible: page.compact
        }
        Place {
            id: headerOnTop
            visible: !page.compact
            Layout.margins: 16
            Layout.bottomMargin: page.wide ? 0 : 16
        }
        Divider {
            visible: !page.compact && !page.wide
        }
        RowLayout {
            spacing: 16
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: page.wide ? 16 : 0
            Layout.rightMargin: page.wide ? 16 : 0
            Layout.bottomMargin: page.wide ? 16 : 0

            Rectangle {
                objectName: "device-panel"
                radius: page.wide ? 16 : 0
                color: "transparent"
                border.width: page.wide ? 1 : 0
                border.color: Theme.outlineVariant
                clip: true
                Layout.fillWidth: true
                Layout.fillHeight: true

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: parent.border.width
                    spacing: 0

                    ScrollingColumn {
                        id: deviceList
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        contentMargins: 16

                        Place {
                            id: headerInColumn
                            visible: page.compact
                        }
                        DeviceContent {
                            app: page.app
                            Layout.fillWidth: true
                            onAddressCopied: page.addressCopied()
                            onRevealRequested: item => deviceList.show(item)
                        }
                        Divider {
                            visible: page.compact
                        }
                        Place {
                            id: actionBarInColumn
                            visible: page.compact
                        }
                        Place {
                            id: helpInColumn
                            visible: !page.wide
                        }
                    }
                    Divider {
                        visible: !page.compact
                    }
                    PinnedPlace {
                        id: actionBarPinned
                        visible: !page.compact
                        maximumHeight: page.height / 2
                    }
                }
            }
            ScrollingColumn {
                id: helpColumn
                objectName: "help-column"
                visible: page.wide
                Layout.preferredWidth: 320
                Layout.fillHeight: true

                Place {
                    id: helpBeside
                }
            }
        }
    }

    Header {
        id: header
        app: page.app
        narrow: page.narrowHeader
        pageWidth: page.width
        Layout.fillWidth: true
    }
    ActionBar {
        id: actionBar
        app: page.app
        // The panel's corner, inside its border.
        bottomRadius: page.wide ? 15 : 0
        Layout.fillWidth: true
    }
    HelpLinks {
        id: helpLinks
        app: page.app
        urlOpener: page.urlOpener
        Layout.fillWidth: true
        onLinkCopied: page.linkCopied()
        onRevealRequested: item => (page.wide ? helpColumn : deviceList).show(item)
    }
}
