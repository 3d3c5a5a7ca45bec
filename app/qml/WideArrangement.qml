import QtQuick
import QtQuick.Layouts
import Cordaway

// A wide window: the header, then the device panel with its action bar pinned at the bottom,
// beside the help section in a column of its own.
Arrangement {
    id: arrangement

    keptClear: actionBar
    spacing: 16

    Header {
        app: arrangement.screen.app
        narrow: arrangement.screen.narrowHeader
        pageWidth: arrangement.screen.pageWidth
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.leftMargin: 16
        Layout.rightMargin: 16
    }
    RowLayout {
        spacing: 16
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.bottomMargin: 16
        Rectangle {
            objectName: "device-panel"
            radius: 16
            color: "transparent"
            border.width: 1
            border.color: Theme.outlineVariant
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 1
                spacing: 0
                ScrollingColumn {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentMargins: 16
                    DeviceContent {
                        app: arrangement.screen.app
                        Layout.fillWidth: true
                        onAddressCopied: arrangement.screen.showMessage(
                                             arrangement.screen.texts.addressCopied)
                    }
                }
                Divider {}
                FixedActionBar {
                    id: actionBar
                    app: arrangement.screen.app
                    maximumHeight: arrangement.height / 2
                    // The panel's corner, inside its border.
                    bottomRadius: 15
                }
            }
        }
        ScrollingColumn {
            objectName: "help-column"
            Layout.preferredWidth: 320
            Layout.fillHeight: true
            HelpLinks {
                app: arrangement.screen.app
                urlOpener: arrangement.screen.urlOpener
                Layout.fillWidth: true
                onLinkCopied: arrangement.screen.showMessage(arrangement.screen.texts.linkCopied)
            }
        }
    }
}
