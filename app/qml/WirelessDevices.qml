pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cordaway

// The Wi-Fi devices section: its heading with Connect all / Disconnect all, the address field
// and one card per device.
ColumnLayout {
    id: wifi

    signal addressCopied()

    required property AdbApp app
    readonly property DevicePageState page: app.page
    readonly property WirelessSection section: page.wifi
    readonly property AppLocalizations texts: app.texts
    readonly property ToolkitTexts toolkitTexts: app.toolkitTexts
    readonly property string addressError: section.addressErrorKey === "" ? ""
        : section.addressErrorValue === "" ? texts.text(section.addressErrorKey)
        : texts[section.addressErrorKey](section.addressErrorValue)

    spacing: 0

    function connectEntered() {
        wifi.section.connectAddress(addressField.text)
    }

    // The heading and its buttons share a line while they fit, else the buttons go below.
    GridLayout {
        id: headingRow
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        columns: wifiHeading.implicitWidth + actions.implicitWidth + columnSpacing <= width
                 || !actions.visible ? 2 : 1
        rowSpacing: 0
        Heading {
            id: wifiHeading
            objectName: "wifi-heading"
            text: wifi.texts.wifiDevices
            font.pixelSize: 16
            font.weight: Font.Medium
            Layout.fillWidth: true
        }
        Row {
            id: actions
            // From the state, not the buttons: a button inside a hidden row reads as hidden.
            visible: wifi.section.connectAllVisible || wifi.page.view.disconnectAllVisible
            spacing: 8
            TextButton {
                objectName: "wifi-connect-all"
                visible: wifi.section.connectAllVisible
                text: wifi.texts.wifiConnectAll
                onClicked: wifi.section.connectAll()
            }
            TextButton {
                objectName: "wifi-disconnect-all"
                visible: wifi.page.view.disconnectAllVisible
                text: wifi.texts.wifiDisconnectAll
                onClicked: wifi.page.disconnectAllWireless()
            }
        }
    }

    Label {
        objectName: "wifi-address-label"
        text: wifi.texts.wifiAddressLabel
        textFormat: Text.PlainText
        color: Theme.roles.onSurfaceVariant
        font.pixelSize: 12
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        Layout.fillWidth: true
        // The field carries it as its name.
        Accessible.ignored: true
    }
    RowLayout {
        spacing: 8
        Layout.fillWidth: true
        TextField {
            id: addressField
            objectName: "wifi-address-field"
            placeholderText: "192.168.1.20:5555"
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhUrlCharactersOnly
            font.family: Fonts.monospace
            // An address reads left to right in every language.
            LayoutMirroring.enabled: false
            horizontalAlignment: TextInput.AlignLeft
            enabled: !wifi.section.addressBusy
            Layout.fillWidth: true
            Accessible.name: wifi.texts.wifiAddressLabel
            Accessible.description: wifi.addressError
            onAccepted: wifi.connectEntered()

            // The ring the other controls show; FocusRing takes controls, which a field is not.
            Rectangle {
                objectName: "focus-ring"
                visible: addressField.activeFocus
                         && (addressField.focusReason === Qt.TabFocusReason
                             || addressField.focusReason === Qt.BacktabFocusReason)
                x: -4
                y: -4
                width: addressField.width + 8
                height: addressField.height + 8
                radius: 8
                color: "transparent"
                border.width: 2
                border.color: Theme.primary
            }
        }
        BusyIndicator {
            objectName: "wifi-address-spinner"
            visible: wifi.section.addressBusy
            running: visible
            implicitWidth: 24
            implicitHeight: 24
            padding: 0
            Accessible.ignored: true
        }
        TextButton {
            objectName: "wifi-address-connect"
            text: wifi.texts.wifiConnect
            outlined: true
            enabled: !wifi.section.addressBusy
            onClicked: wifi.connectEntered()
        }
    }
    Label {
        objectName: "wifi-address-error"
        visible: wifi.addressError !== ""
        text: wifi.addressError
        textFormat: Text.PlainText
        color: Theme.error
        font.pixelSize: 12
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        Layout.topMargin: 4
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Item {
        implicitHeight: 8
    }

    CardList {
        objectName: "wifi-list"
        Layout.fillWidth: true
        Accessible.role: Accessible.List
        Accessible.name: wifi.texts.wifiDevices
        model: wifi.section.rows
        delegate: WirelessCard {
            section: wifi.section
            texts: wifi.texts
            toolkitTexts: wifi.toolkitTexts
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            onCopyRequested: address => {
                Clipboard.setText(address)
                wifi.addressCopied()
            }
        }
    }
}
