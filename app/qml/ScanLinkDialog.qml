import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cordaway

// A link as a QR code for a phone to scan, with the link's text and a copy button.
Dialog {
    id: dialog
    objectName: "scan-link-dialog"

    required property AppLocalizations texts
    required property ToolkitTexts toolkitTexts

    property string linkTitle
    property string url
    property string copyLabel
    property bool copied: false

    readonly property real maxHeight: parent ? parent.height - 32 : 0
    // The room the body may take, margins included, and the QR side it leaves.
    readonly property real bodyMaxWidth: width
    readonly property real bodyMaxHeight: maxHeight - closeRow.implicitHeight - 1
    readonly property real qrSide: {
        const side = Math.min(bodyMaxWidth - 32, bodyMaxHeight - 28)
        // Whole pixels, so the symbol's modules fall on pixel edges.
        return isNaN(side) ? NaN : Math.max(0, Math.min(224, Math.floor(side)))
    }

    // The title names the dialog for screen readers; the header row shows it, so the style's
    // header, which would show it a second time, goes.
    title: linkTitle
    header: null
    modal: true
    padding: 0
    topPadding: 0
    bottomPadding: 0
    width: parent ? Math.min(392, parent.width - 32) : 392
    height: Math.min(implicitHeight, maxHeight)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    background: Rectangle {
        radius: 28
        color: Theme.surfaceContainerHigh
    }
    onOpened: closeButton.forceActiveFocus()

    // The dialog's only child rather than its contentItem: a contentItem is deferred, and the ids
    // inside it would make it immediate.
    ColumnLayout {
        objectName: "scan-link-dialog-content"
        // Whether the opening transition has ended, for those who only see the content.
        readonly property bool dialogOpened: dialog.opened
        anchors.fill: parent
        spacing: 0
        // A popup lives in the overlay, outside the page's mirroring.
        LayoutMirroring.enabled: Theme.rightToLeft
        LayoutMirroring.childrenInherit: true
        Keys.onPressed: event => ButtonKeys.pressFocusedButton(event, Window.activeFocusItem)

        // The title beside the close button, as dialog headers are.
        RowLayout {
            id: closeRow
            Layout.fillWidth: true
            // The title's side keeps the dialog's margin; the close button has its own.
            Layout.leftMargin: Theme.rightToLeft ? 0 : 24
            Layout.rightMargin: Theme.rightToLeft ? 24 : 0
            spacing: 8
            Heading {
                objectName: "dialog-title"
                text: dialog.linkTitle
                font.pixelSize: 22
                Layout.fillWidth: true
            }
            IconButton {
                id: closeButton
                objectName: "close-dialog-button"
                iconName: "close"
                label: dialog.texts.closeDialog
                onClicked: dialog.close()
            }
        }
        Divider {}

        ScrollView {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            implicitHeight: bodyColumn.implicitHeight + 28
            clip: true

            ColumnLayout {
                id: bodyColumn
                x: 16
                y: 16
                width: body.availableWidth - 32
                spacing: 12

                QrCode {
                    objectName: "qr-code"
                    visible: dialog.qrSide > 0
                    text: dialog.url
                    Layout.preferredWidth: visible ? dialog.qrSide : 0
                    Layout.preferredHeight: visible ? dialog.qrSide : 0
                    Layout.alignment: Qt.AlignHCenter
                    Accessible.role: Accessible.Graphic
                    Accessible.name: dialog.texts.linkQrCode(dialog.linkTitle)
                }
                SelectableText {
                    objectName: "dialog-link"
                    toolkitTexts: dialog.toolkitTexts
                    link: dialog.url
                    horizontalAlignment: TextEdit.AlignHCenter
                    LayoutMirroring.enabled: false
                    Layout.fillWidth: true
                }
                TextButton {
                    objectName: "dialog-copy-button"
                    text: dialog.copied ? dialog.texts.linkCopied : dialog.copyLabel
                    iconName: dialog.copied ? "check" : "content_copy"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: bodyColumn.width
                    Accessible.name: text
                    onClicked: {
                        Clipboard.setText(dialog.url)
                        dialog.copied = true
                    }
                }
            }
        }
    }
}
