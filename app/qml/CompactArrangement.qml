import QtQuick
import QtQuick.Layouts
import Cordaway

// A low window, or larger text: everything in one scrolling column, the action bar included.
Arrangement {
    id: arrangement

    keptClear: actionBar
    spacing: 0

    Divider {}
    ScrollingColumn {
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentMargins: 16
        Header {
            app: arrangement.screen.app
            narrow: arrangement.screen.narrowHeader
            pageWidth: arrangement.screen.pageWidth
            Layout.fillWidth: true
        }
        DeviceContent {
            app: arrangement.screen.app
            Layout.fillWidth: true
            onAddressCopied: arrangement.screen.showMessage(arrangement.screen.texts.addressCopied)
        }
        Divider {}
        ActionBar {
            id: actionBar
            app: arrangement.screen.app
            Layout.fillWidth: true
        }
        HelpLinks {
            app: arrangement.screen.app
            urlOpener: arrangement.screen.urlOpener
            Layout.fillWidth: true
            onLinkCopied: arrangement.screen.showMessage(arrangement.screen.texts.linkCopied)
        }
    }
}
