import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cordaway

// One device: the check box, the name and serial, the status line and, once enabled, the
// address to connect to and this computer's Wi-Fi connection to it. Everything a device reports
// is shown as plain text. Focused, it is read as the device's name with what its lines say, and
// checked when selected; Space toggles it as a click does.
ListCard {
    id: card

    required property string name
    required property string serial
    required property int status
    required property string statusKey
    required property string statusValue
    required property int colourRole
    required property string address
    required property bool missingAddress
    required property string wirelessStatus
    required property bool wirelessBusy
    required property bool canConnect
    required property bool canDisconnect
    required property bool disconnecting
    required property bool checkEnabled
    required property bool selected
    required property bool attached

    required property DevicePageState page
    required property AppLocalizations texts
    required property ToolkitTexts toolkitTexts

    signal copyRequested(string address)

    readonly property string shownName: name !== "" ? name : texts.androidDevice
    readonly property color statusColour: Theme.statusColour(colourRole)
    // A status text with a parameter is the catalogue's function of that name.
    readonly property string statusText: statusValue === "" ? texts.text(statusKey)
                                                            : texts[statusKey](statusValue)

    objectName: "device-card-" + serial
    fill: selected ? Theme.tint(Theme.primary, 0.07) : Theme.surfaceContainerLow
    edge: selected ? Theme.tint(Theme.primary, 0.45) : Theme.outlineVariant
    implicitHeight: cardRow.implicitHeight + 24
    Accessible.name: shownName
    Accessible.description: statusText + (attached ? "" : "\n" + texts.unpluggedFromUsb)
                            + (wirelessLabel.text === "" ? "" : "\n" + wirelessLabel.text)
    Accessible.checkable: checkEnabled
    Accessible.checked: selected
    onToggleRequested: selectionBox.toggleSelection()

    function statusIcon(): string {
        switch (status) {
        case DeviceStatus.Queued: return "schedule"
        case DeviceStatus.Working: return "sync"
        case DeviceStatus.Enabled: return "check_circle"
        case DeviceStatus.Failed:
        case DeviceStatus.ConnectFailed: return "error"
        case DeviceStatus.Unauthorized: return "lock"
        case DeviceStatus.Offline: return "link_off"
        default: return "usb"
        }
    }

    // A click anywhere on the card that no control inside takes toggles its selection.
    MouseArea {
        objectName: "device-card-area"
        anchors.fill: parent
        enabled: card.checkEnabled
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: selectionBox.toggleSelection()
    }

    RowLayout {
        id: cardRow
        anchors.fill: parent
        anchors.margins: 12
        anchors.leftMargin: 4
        spacing: 4

        CheckBox {
            id: selectionBox
            objectName: "device-check"
            checked: card.selected
            enabled: card.checkEnabled
            // The card takes the keyboard for it.
            focusPolicy: Qt.NoFocus
            Layout.alignment: Qt.AlignTop
            Accessible.name: card.texts.deviceSelection(card.shownName)
            // Qt 6.4 reports no control as disabled; the device's status, read with the box, says
            // whether it can be selected and why not.
            Accessible.description: card.statusText
            // Qt 6.4 would flip the box itself for an assistive tool's Toggle or Press, behind the
            // state's back; the state changes instead, as for a click.
            Accessible.onToggleAction: toggleSelection()
            Accessible.onPressAction: toggleSelection()
            // The state decides; the box shows what the state says after the click.
            onClicked: {
                const wanted = checked
                checked = Qt.binding(() => card.selected)
                card.page.setSelected(card.key, wanted)
            }

            function toggleSelection() {
                if (enabled)
                    card.page.setSelected(card.key, !card.selected)
            }
        }

        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            Layout.topMargin: 8

            Label {
                objectName: "device-name"
                text: card.shownName
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.bold: true
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            Label {
                objectName: "device-serial"
                // A left-to-right mark keeps the serial's own order in right-to-left languages.
                text: "\u200e" + card.serial
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.roles.onSurfaceVariant
                // A serial has no words: it breaks anywhere rather than widening the card.
                wrapMode: Text.WrapAnywhere
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            RowLayout {
                spacing: 6
                Layout.topMargin: 6
                Layout.fillWidth: true
                Icon {
                    name: card.statusIcon()
                    size: 15
                    color: card.statusColour
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                }
                Label {
                    objectName: "device-status"
                    text: card.statusText
                    textFormat: Text.PlainText
                    color: card.statusColour
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            RowLayout {
                objectName: "unplugged-line"
                visible: !card.attached
                spacing: 6
                Layout.topMargin: 4
                Layout.fillWidth: true
                Icon {
                    name: "usb_off"
                    size: 15
                    color: unpluggedLabel.color
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                }
                Label {
                    id: unpluggedLabel
                    objectName: "unplugged-label"
                    text: card.texts.unpluggedFromUsb
                    textFormat: Text.PlainText
                    color: Theme.roles.onSurfaceVariant
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Label {
                objectName: "missing-address"
                visible: card.missingAddress
                text: card.texts.missingAddress
                textFormat: Text.PlainText
                color: Theme.roles.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Layout.topMargin: 4
                Layout.fillWidth: true
            }
            RowLayout {
                id: addressRow
                visible: card.address !== ""
                spacing: 4
                Layout.fillWidth: true
                SelectableText {
                    objectName: "device-address"
                    toolkitTexts: card.toolkitTexts
                    text: card.address
                    font.family: Fonts.monospace
                    font.pixelSize: 14
                    wrapMode: TextEdit.WrapAnywhere
                    LayoutMirroring.enabled: false
                    horizontalAlignment: TextEdit.AlignLeft
                    Layout.maximumWidth: addressRow.width - copyButton.width - addressRow.spacing
                }
                IconButton {
                    id: copyButton
                    objectName: "copy-address-button"
                    iconName: "content_copy"
                    iconSize: 17
                    label: card.texts.copyDeviceAddress(card.shownName)
                    focusPolicy: card.controlFocusPolicy
                    onClicked: card.copyRequested(card.address)
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            RowLayout {
                objectName: "wireless-row"
                visible: card.wirelessStatus !== "" || card.canConnect || card.canDisconnect
                spacing: 6
                Layout.fillWidth: true
                BusyIndicator {
                    objectName: "wireless-spinner"
                    visible: card.wirelessBusy
                    running: visible
                    implicitWidth: 16
                    implicitHeight: 16
                    padding: 0
                    Layout.alignment: Qt.AlignVCenter
                    Accessible.ignored: true
                }
                Icon {
                    visible: !card.wirelessBusy && card.wirelessStatus !== ""
                    name: card.canDisconnect ? "wifi" : "wifi_off"
                    size: 15
                    color: wirelessLabel.color
                    Layout.alignment: Qt.AlignVCenter
                }
                Label {
                    id: wirelessLabel
                    objectName: "wireless-status"
                    visible: card.wirelessStatus !== ""
                    text: visible ? card.texts.text(card.wirelessStatus) : ""
                    textFormat: Text.PlainText
                    color: card.canDisconnect ? Theme.success : Theme.roles.onSurfaceVariant
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Item {
                    visible: !wirelessLabel.visible
                    Layout.fillWidth: true
                }
                // Kept in its place, disabled, while the connection changes, so that the card
                // keeps its size.
                TextButton {
                    objectName: "wireless-action"
                    readonly property bool offersConnect: !card.canDisconnect && !card.disconnecting
                    enabled: card.canConnect || card.canDisconnect
                    focusPolicy: card.controlFocusPolicy
                    text: offersConnect ? card.texts.wifiConnectDevice(card.shownName)
                                        : card.texts.wifiDisconnectDevice(card.shownName)
                    shownText: offersConnect ? card.texts.wifiConnect : card.texts.wifiDisconnect
                    Layout.alignment: Qt.AlignVCenter
                    onClicked: {
                        if (card.canDisconnect) {
                            card.page.disconnectWireless(card.key)
                        } else {
                            card.page.connectWireless(card.key)
                        }
                    }
                }
            }
        }
    }
}
