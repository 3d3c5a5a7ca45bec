import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cordaway

// One outside link: open it, show it as a QR code, or copy it.
Item {
    id: card

    required property AppLocalizations texts
    required property ToolkitTexts toolkitTexts
    required property UrlOpener urlOpener
    property string uri
    property string title
    property string linkLabel
    property Component leading
    property string scanLabel
    property string copyLabel
    property string description
    // Asked to open, no answer yet; and whether the last answer was that it did not open.
    property bool opening: false
    property bool openFailed: false

    signal linkCopied()
    // The failure message is to be brought into view.
    signal revealRequested(Item item)

    readonly property bool labelIsLink: linkLabel === uri

    implicitHeight: column.implicitHeight + 32

    // The QR dialog is made when it opens, not with the window, and goes when it closes.
    function scan() {
        qrButton.forceActiveFocus()
        if (!scanLoader.item) {
            scanLoader.setSource("ScanLinkDialog.qml", {
                "parent": Overlay.overlay,
                "texts": texts,
                "toolkitTexts": toolkitTexts,
                "linkTitle": title,
                "url": uri,
                "copyLabel": copyLabel
            })
        }
    }

    // Every answer for this link is the card's to show, also one to the menu bar's request: a
    // link that cannot open is reported in one place, here.
    Connections {
        target: card.urlOpener
        function onAnswered(url, opened) {
            if (url === card.uri) {
                card.opening = false
                card.openFailed = !opened
                if (!opened)
                    revealOnceLaidOut.start()
            }
        }
    }

    // The message, and the link to copy below it, where they stand once laid out: after the next
    // frame, for which the layouts have placed their items.
    Connections {
        id: revealOnceLaidOut
        enabled: false
        target: card.Window.window
        function onAfterRendering() {
            revealOnceLaidOut.enabled = false
            card.revealRequested(failedLink.visible ? failedLink : failedMessage)
        }
        function start() {
            enabled = true
            card.Window.window.update()
        }
    }

    Loader {
        id: scanLoader
        onLoaded: (item as ScanLinkDialog).open()
    }

    Connections {
        target: scanLoader.item as ScanLinkDialog
        function onClosed() {
            scanLoader.source = ""
            qrButton.forceActiveFocus()
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            spacing: 12
            Layout.fillWidth: true
            Loader {
                sourceComponent: card.leading
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
            }
            Heading {
                text: card.title
                font.pixelSize: 16
                font.weight: Font.Medium
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
        }

        Label {
            visible: card.description !== ""
            text: card.description
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.roles.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }

        TextButton {
            id: openButton
            objectName: "open-button"
            enabled: !card.opening
            text: card.linkLabel
            shownText: card.labelIsLink ? Theme.breakableLink(card.linkLabel) : card.linkLabel
            iconName: "open_in_new"
            // The link itself reads left to right in every language; a translated label does not.
            LayoutMirroring.enabled: card.labelIsLink ? false : Theme.rightToLeft
            LayoutMirroring.childrenInherit: true
            Layout.maximumWidth: column.width
            Accessible.role: Accessible.Link
            Accessible.name: text
            onClicked: {
                card.opening = true
                card.urlOpener.open(card.uri)
            }
        }

        Flow {
            spacing: 8
            Layout.fillWidth: true

            TextButton {
                id: qrButton
                objectName: "qr-button"
                outlined: true
                text: card.texts.showQrCode
                iconName: "qr_code"
                Accessible.name: card.scanLabel
                onClicked: card.scan()
            }

            IconButton {
                objectName: "copy-link-button"
                iconName: "content_copy"
                iconSize: 18
                label: card.copyLabel
                onClicked: {
                    Clipboard.setText(card.uri)
                    card.linkCopied()
                }
            }
        }

        Label {
            id: failedMessage
            objectName: "open-failed-message"
            visible: card.openFailed
            text: card.texts.linkOpenFailed
            textFormat: Text.PlainText
            color: Theme.error
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        SelectableText {
            id: failedLink
            objectName: "open-failed-link"
            toolkitTexts: card.toolkitTexts
            visible: card.openFailed && !card.labelIsLink
            link: card.uri
            LayoutMirroring.enabled: false
            Layout.fillWidth: true
            horizontalAlignment: TextEdit.AlignLeft
        }
    }
}
