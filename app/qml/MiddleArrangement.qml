import QtQuick
import QtQuick.Layouts
import Cordaway

// A window neither wide nor low: the header, then the device content and the help section in one
// scrolling column, with the action bar pinned at the bottom.
Arrangement {
    id: arrangement

    keptClear: actionBar
    spacing: 0

    Header {
        app: arrangement.screen.app
        narrow: arrangement.screen.narrowHeader
        pageWidth: arrangement.screen.pageWidth
        Layout.fillWidth: true
        Layout.margins: 16
    }
    Divider {}
    ScrollingColumn {
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentMargins: 16
        DeviceContent {
            app: arrangement.screen.app
            Layout.fillWidth: true
            onAddressCopied: arrangement.screen.showMessage(arrangement.screen.texts.addressCopied)
        }
        HelpLinks {
            app: arrangement.screen.app
            urlOpener: arrangement.screen.urlOpener
            Layout.fillWidth: true
            onLinkCopied: arrangement.screen.showMessage(arrangement.screen.texts.linkCopied)
        }
    }
    Divider {}
    FixedActionBar {
        id: actionBar
        app: arrangement.screen.app
        maximumHeight: arrangement.height / 2
    }
}
