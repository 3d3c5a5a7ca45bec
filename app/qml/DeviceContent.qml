pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cordaway

// The USB devices: the section heading with Select all / Clear selection, the failure card, the
// placeholder and one card per device row; then the Wi-Fi devices section.
ColumnLayout {
    id: content

    signal addressCopied()
    // The failure card has come up: scrolled down, the user would see only greyed buttons.
    signal revealRequested(Item item)

    required property AdbApp app
    readonly property DevicePageState page: app.page
    readonly property AppLocalizations texts: app.texts
    readonly property ToolkitTexts toolkitTexts: app.toolkitTexts
    readonly property devicePageView view: page.view

    spacing: 0

    // Heading and select-all share a line while both fit, else the button goes below.
    GridLayout {
        id: sectionRow
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        columns: sectionHeading.implicitWidth + selectAllButton.implicitWidth + columnSpacing
                 <= width || !selectAllButton.visible ? 2 : 1
        rowSpacing: 0
        Heading {
            id: sectionHeading
            text: content.texts.devices
            font.pixelSize: 16
            font.weight: Font.Medium
            Layout.fillWidth: true
        }
        TextButton {
            id: selectAllButton
            objectName: "select-all-button"
            visible: content.view.selectAllVisible
            text: content.view.allSelected ? content.texts.clearSelection : content.texts.selectAll
            enabled: content.view.selectionEditable
            Layout.maximumWidth: sectionRow.width
            onClicked: content.view.allSelected ? content.page.clearSelection()
                                                : content.page.selectAll()
        }
    }

    Rectangle {
        id: failureCard
        objectName: "failure-card"
        visible: content.view.failureVisible
        onVisibleChanged: if (visible) revealOnceLaidOut.start()
        // An alert: a screen reader speaks it when it shows, wherever the focus is. On the card,
        // as a label keeps the role of static text whatever it is given.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: failureMessage.text
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        radius: 12
        color: Theme.errorContainer
        implicitHeight: failureColumn.implicitHeight + 32

        // Once laid out, where it now stands.
        Timer {
            id: revealOnceLaidOut
            interval: 0
            onTriggered: content.revealRequested(failureCard)
        }

        ColumnLayout {
            id: failureColumn
            anchors.fill: parent
            anchors.margins: 16
            spacing: 8
            Label {
                id: failureMessage
                objectName: "failure-message"
                text: content.view.failureVisible ? content.texts.text(content.view.failureIssue) : ""
                textFormat: Text.PlainText
                color: Theme.roles.onErrorContainer
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                // The card reads it.
                Accessible.ignored: true
            }
            Row {
                spacing: 8
                visible: content.view.pollFailed
                TextButton {
                    objectName: "poll-retry-button"
                    text: content.texts.retry
                    outlined: true
                    anchors.verticalCenter: parent.verticalCenter
                    // Pressed once, it waits for the answer, which may take half a minute; it
                    // stays enabled so that it keeps the keyboard focus.
                    onClicked: content.page.retry()
                }
                BusyIndicator {
                    objectName: "poll-retry-spinner"
                    visible: content.view.retrying
                    running: visible
                    implicitWidth: 24
                    implicitHeight: 24
                    padding: 0
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.ignored: true
                }
            }
        }
    }

    Rectangle {
        objectName: "placeholder"
        visible: content.view.placeholderVisible
        Layout.fillWidth: true
        radius: 12
        color: "transparent"
        border.color: Theme.outlineVariant
        border.width: 1
        implicitHeight: placeholderColumn.implicitHeight + 48

        ColumnLayout {
            id: placeholderColumn
            anchors.fill: parent
            anchors.margins: 24
            spacing: 12
            Icon {
                visible: !content.view.loading
                name: "usb"
                size: 34
                color: Theme.primary
                Layout.alignment: Qt.AlignHCenter
            }
            // The first listing may take up to half a minute when adb does not answer.
            BusyIndicator {
                objectName: "starting-spinner"
                visible: content.view.loading
                running: visible
                implicitWidth: 34
                implicitHeight: 34
                padding: 0
                Layout.alignment: Qt.AlignHCenter
                Accessible.ignored: true
            }
            Label {
                objectName: "placeholder-text"
                text: content.view.loading ? content.texts.starting : content.texts.emptyHelp
                textFormat: Text.PlainText
                color: Theme.roles.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
        }
    }

    CardList {
        objectName: "device-list"
        Layout.fillWidth: true
        Accessible.role: Accessible.List
        Accessible.name: content.texts.devices
        model: content.page.rows
        // As the Enable button would be pressed: Enter acts on the selection the list builds.
        onEntered: if (content.view.canEnable) content.page.enableSelected()
        delegate: DeviceCard {
            page: content.page
            texts: content.texts
            toolkitTexts: content.toolkitTexts
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            onCopyRequested: address => {
                Clipboard.setText(address)
                content.addressCopied()
            }
        }
    }

    WirelessDevices {
        app: content.app
        Layout.fillWidth: true
        Layout.topMargin: 16
        onAddressCopied: content.addressCopied()
    }
}
