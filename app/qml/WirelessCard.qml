import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cordaway

// One device on Wi-Fi: its name, its address with a copy button, the state line and the
// buttons its state allows. Everything the server or the device reports is shown as plain text;
// every button is read with the device's name, and the card, focused, by that name and its state.
ListCard {
    id: card

    required property string name
    required property string address
    required property string stateKey
    required property string stateValue
    required property int colourRole
    required property string stateIcon
    required property bool busy
    required property bool canConnect
    required property bool canDisconnect
    required property bool canForget
    required property bool disconnecting

    required property WirelessSection section
    required property AppLocalizations texts
    required property ToolkitTexts toolkitTexts

    signal copyRequested(string address)

    readonly property color stateColour: Theme.statusColour(colourRole)

    objectName: "wifi-card-" + address
    implicitHeight: cardGrid.implicitHeight + 24
    Accessible.name: name
    Accessible.description: stateLabel.text

    // The buttons stand beside the name, address and state while they leave the state line room,
    // else below them.
    GridLayout {
        id: cardGrid
        anchors.fill: parent
        anchors.margins: 12
        anchors.leftMargin: 16
        columns: Math.max(nameLabel.implicitWidth, addressRow.implicitWidth) + 160
                 + actions.implicitWidth + columnSpacing <= width || !actions.visible ? 2 : 1
        columnSpacing: 8
        rowSpacing: 4

        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true

            // A device without a model is named by its address, shown once, below.
            Label {
                id: nameLabel
                objectName: "wifi-name"
                visible: card.name !== card.address
                text: card.name
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.bold: true
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            RowLayout {
                id: addressRow
                spacing: 4
                Layout.fillWidth: true
                SelectableText {
                    objectName: "wifi-address"
                    toolkitTexts: card.toolkitTexts
                    text: card.address
                    font.family: Fonts.monospace
                    font.pixelSize: 14
                    font.bold: !nameLabel.visible
                    wrapMode: TextEdit.WrapAnywhere
                    // An address reads left to right in every language.
                    LayoutMirroring.enabled: false
                    horizontalAlignment: TextEdit.AlignLeft
                    Layout.maximumWidth: addressRow.width - copyButton.width - addressRow.spacing
                }
                IconButton {
                    id: copyButton
                    objectName: "wifi-copy-button"
                    focusPolicy: card.controlFocusPolicy
                    iconName: "content_copy"
                    iconSize: 17
                    label: card.texts.copyDeviceAddress(card.name)
                    onClicked: card.copyRequested(card.address)
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            RowLayout {
                spacing: 6
                Layout.fillWidth: true
                BusyIndicator {
                    objectName: "wifi-spinner"
                    visible: card.busy
                    running: visible
                    implicitWidth: 16
                    implicitHeight: 16
                    padding: 0
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    Accessible.ignored: true
                }
                Icon {
                    visible: !card.busy
                    name: card.stateIcon
                    size: 15
                    color: card.stateColour
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                }
                Label {
                    id: stateLabel
                    objectName: "wifi-state"
                    text: card.stateValue === "" ? card.texts.text(card.stateKey)
                                                 : card.texts[card.stateKey](card.stateValue)
                    textFormat: Text.PlainText
                    color: card.stateColour
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        Row {
            id: actions
            objectName: "wifi-actions"
            visible: card.canConnect || card.canDisconnect || card.disconnecting || card.canForget
            spacing: 8
            Layout.alignment: Qt.AlignVCenter
            TextButton {
                objectName: "wifi-connect"
                focusPolicy: card.controlFocusPolicy
                visible: card.canConnect
                text: card.texts.wifiConnectDevice(card.name)
                shownText: card.texts.wifiConnect
                outlined: true
                onClicked: card.section.connectDevice(card.address)
            }
            TextButton {
                objectName: "wifi-disconnect"
                focusPolicy: card.controlFocusPolicy
                visible: card.canDisconnect || card.disconnecting
                enabled: !card.disconnecting
                text: card.texts.wifiDisconnectDevice(card.name)
                shownText: card.texts.wifiDisconnect
                onClicked: card.section.disconnectDevice(card.address)
            }
            TextButton {
                objectName: "wifi-forget"
                focusPolicy: card.controlFocusPolicy
                visible: card.canForget
                text: card.texts.wifiForgetDevice(card.name)
                shownText: card.texts.wifiForget
                onClicked: card.section.forgetDevice(card.address)
            }
        }
    }
}
