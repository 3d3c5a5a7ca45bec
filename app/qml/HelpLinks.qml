import QtQuick
import QtQuick.Layouts
import Cordaway

// The help section: the USB debugging guide and the companion app in one framed box.
Rectangle {
    id: helpLinks

    required property AdbApp app
    required property UrlOpener urlOpener
    readonly property AppLocalizations texts: app.texts
    readonly property ToolkitTexts toolkitTexts: app.toolkitTexts

    signal linkCopied()
    signal revealRequested(Item item)

    objectName: "help-links"
    radius: 16
    color: "transparent"
    border.width: 1
    border.color: Theme.outlineVariant
    implicitHeight: column.implicitHeight + 2

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        HelpLinkCard {
            objectName: "guide-card"
            texts: helpLinks.texts
            toolkitTexts: helpLinks.toolkitTexts
            urlOpener: helpLinks.urlOpener
            uri: HelpLinkUris.guide
            title: helpLinks.texts.usbDebuggingGuide
            linkLabel: HelpLinkUris.guide
            scanLabel: helpLinks.texts.scanGuide
            copyLabel: helpLinks.texts.copyGuideLink
            Layout.fillWidth: true
            onLinkCopied: helpLinks.linkCopied()
            onRevealRequested: item => helpLinks.revealRequested(item)
            leading: Component {
                Rectangle {
                    objectName: "usb-debugging-guide-icon"
                    width: 32
                    height: 32
                    radius: 8
                    color: Theme.guideTile
                    GuideIcon {
                        width: 32
                        height: 32
                    }
                }
            }
        }
        Divider {}
        HelpLinkCard {
            objectName: "store-card"
            texts: helpLinks.texts
            toolkitTexts: helpLinks.toolkitTexts
            urlOpener: helpLinks.urlOpener
            uri: HelpLinkUris.store
            // The companion app's store title, the same in every language.
            title: "Shellwick"
            linkLabel: helpLinks.texts.getOnGooglePlay
            scanLabel: helpLinks.texts.scanStore
            copyLabel: helpLinks.texts.copyStoreLink
            description: helpLinks.texts.shellwickDescription
            Layout.fillWidth: true
            onLinkCopied: helpLinks.linkCopied()
            onRevealRequested: item => helpLinks.revealRequested(item)
            leading: Component {
                Image {
                    source: "qrc:/cordaway/branding/shellwick-icon.png"
                    width: 32
                    height: 32
                    sourceSize.width: 64
                    sourceSize.height: 64
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    Accessible.ignored: true
                }
            }
        }
    }
}
