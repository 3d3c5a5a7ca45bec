import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "."

// The main window's content: header, device content, action bar and help section, arranged
// by the window's size, centred and at most 1180 wide.
Pane {
    id: root
    objectName: "root"

    // The desktop's preference; the screenshots pick one. Qt's own Material.System only looks
    // at the palette once, at start.
    property int appearance: desktopAppearance.dark ? Material.Dark : Material.Light
    // How much larger than normal the user wants text; Qt reports no such setting on the
    // desktop, so only a host that knows one sets it.
    property real textScale: 1

    readonly property bool compact: height < 450 || textScale > 1
    readonly property bool wide: width >= 780 && !compact
    readonly property bool narrowHeader: width < 380
    readonly property string arrangement: wide ? "wide" : compact ? "compact" : "middle"
    readonly property real pageWidth: Math.min(width, 1180)

    padding: 0
    Material.theme: appearance
    Material.accent: Theme.primary
    Material.primary: Theme.primary
    Material.background: Theme.surface
    Material.foreground: Theme.roles.onSurface
    LayoutMirroring.enabled: Theme.rightToLeft
    LayoutMirroring.childrenInherit: true
    locale: Qt.locale(adbApp.localeName)

    Binding {
        target: Theme
        property: "dark"
        value: root.Material.theme === Material.Dark
    }
    Binding {
        target: Theme
        property: "localeName"
        value: adbApp.localeName
    }
    Binding {
        target: Theme
        property: "fixedFontFamily"
        value: fixedFontFamily
    }

    Component {
        id: header
        Header {
            narrow: root.narrowHeader
            pageWidth: root.pageWidth
        }
    }
    Component {
        id: deviceContent
        DeviceContent {
            onAddressCopied: snackBar.show(adbApp.texts.addressCopied)
        }
    }
    Component {
        id: actionBar
        ActionBar {}
    }
    Component {
        id: helpLinks
        HelpLinks {
            onLinkCopied: snackBar.show(adbApp.texts.linkCopied)
        }
    }

    // One component per arrangement; the parts are shared, so switching rebuilds only layout.
    Component {
        id: wideArrangement
        ColumnLayout {
            spacing: 16
            Loader {
                sourceComponent: header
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
                            parts: [deviceContent]
                        }
                        Divider {}
                        FixedActionBar {
                            component: actionBar
                            maximumHeight: root.height / 2
                        }
                    }
                }
                ScrollingColumn {
                    objectName: "help-column"
                    Layout.preferredWidth: 320
                    Layout.fillHeight: true
                    parts: [helpLinks]
                }
            }
        }
    }
    Component {
        id: middleArrangement
        ColumnLayout {
            spacing: 0
            Loader {
                sourceComponent: header
                Layout.fillWidth: true
                Layout.margins: 16
            }
            Divider {}
            ScrollingColumn {
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentMargins: 16
                parts: [deviceContent, helpLinks]
            }
            Divider {}
            FixedActionBar {
                component: actionBar
                maximumHeight: root.height / 2
            }
        }
    }
    Component {
        id: compactArrangement
        ColumnLayout {
            spacing: 0
            Divider {}
            ScrollingColumn {
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentMargins: 16
                parts: [header, deviceContent, divider, actionBar, helpLinks]
            }
        }
    }
    Component {
        id: divider
        Divider {}
    }

    Loader {
        id: arrangementLoader
        objectName: "arrangement-" + root.arrangement
        width: root.pageWidth
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        sourceComponent: root.wide ? wideArrangement
                                   : root.compact ? compactArrangement : middleArrangement
    }

    SnackBar {
        id: snackBar
        objectName: "snack-bar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        z: 10
    }
}
