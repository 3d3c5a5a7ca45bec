import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Cordaway

// The automatic mode's switch, the progress or selection summary with, after a batch, its counts
// of enabled and connected devices and the automatic mode's own count, Retry failed attempts and
// the Enable button, on a band along the bottom of the device content.
Rectangle {
    id: bar

    required property AdbApp app
    readonly property DevicePageState page: app.page
    readonly property AppLocalizations texts: app.texts
    readonly property devicePageView view: page.view
    readonly property real contentWidth: width - 32
    readonly property bool narrow: contentWidth < 420
    readonly property bool hasStatus: view.statusVisible
    readonly property bool hasRetry: view.retryFailedVisible
    readonly property bool hasFirstLine: hasStatus || hasRetry
    readonly property real automaticHeight: automaticBlock.height + 4
    // Why the buttons are greyed while polling is stopped; a screen reader reads it with them.
    readonly property string pollFailure: view.pollFailed ? texts.text(view.failureIssue) : ""
    // Status and button share a line only when both fit; otherwise the button moves below.
    readonly property bool oneLine: hasStatus && !hasRetry && !narrow
                                    && statusBlock.naturalWidth + 12 + enableButton.implicitWidth
                                       <= contentWidth

    // Rounds the band's lower corners to those of the panel it closes, rather than painting
    // over them.
    property real bottomRadius: 0
    readonly property color fill: Theme.surfaceContainerLow

    objectName: "action-bar"
    color: "transparent"
    // Placed with anchors, not layouts: wrapped texts inside Qt Quick layouts re-polish in a
    // loop and overlap.
    implicitHeight: 24 + automaticHeight + (hasFirstLine ? firstLine.height : 0)
                    + (oneLine ? 0 : (hasFirstLine ? 6 : 0) + enableButton.height)

    Rectangle {
        anchors.fill: parent
        radius: bar.bottomRadius
        color: bar.fill
        Rectangle {
            width: parent.width
            height: Math.min(parent.height, bar.bottomRadius)
            color: bar.fill
        }
    }

    Column {
        id: automaticBlock
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12

        Switch {
            id: automaticSwitch
            objectName: "automatic-switch"
            width: parent.width
            text: bar.texts.autoConnect
            font.capitalization: Font.MixedCase
            topPadding: 2
            bottomPadding: 2
            checked: bar.view.automaticOn
            // Qt 6.4 sets checked on a screen reader's toggle action without emitting toggled:
            // following checked makes both ways act as a click.
            onCheckedChanged: if (checked !== bar.view.automaticOn) bar.page.setAutomatic(checked)
            // Stated in full: Qt 6.4 tells a screen reader that a switch is checkable only when
            // accessibility was on as the switch was made.
            Accessible.role: Accessible.CheckBox
            Accessible.name: text
            Accessible.checkable: true
            Accessible.checked: checked
            Accessible.description: bar.view.automaticElsewhere ? elsewhereLabel.text : ""
            // Material 3's switch; the style's own draws its handle with a shader effect, which
            // not every renderer shows.
            indicator: Rectangle {
                x: automaticSwitch.mirrored ? automaticSwitch.width - width
                                              - automaticSwitch.rightPadding
                                            : automaticSwitch.leftPadding
                y: automaticSwitch.topPadding + (automaticSwitch.availableHeight - height) / 2
                implicitWidth: 52
                implicitHeight: 32
                radius: 16
                color: automaticSwitch.checked ? Theme.primary
                                               : Theme.roles.surfaceContainerHighest
                border.width: automaticSwitch.checked ? 0 : 2
                border.color: Theme.roles.outline
                Rectangle {
                    readonly property real size: automaticSwitch.checked ? 24 : 16
                    width: size
                    height: size
                    radius: size / 2
                    anchors.verticalCenter: parent.verticalCenter
                    // The handle sits at the end the switch moves to, mirrored with the layout.
                    x: (automaticSwitch.checked !== automaticSwitch.mirrored)
                       ? parent.width - width - (parent.height - size) / 2
                       : (parent.height - size) / 2
                    color: automaticSwitch.checked ? Theme.roles.onPrimary : Theme.roles.outline
                }
            }
            // Wrapped, not cut short, at every window width and in every language.
            contentItem: Label {
                leftPadding: !automaticSwitch.mirrored ? automaticSwitch.indicator.width
                                                         + automaticSwitch.spacing : 0
                rightPadding: automaticSwitch.mirrored ? automaticSwitch.indicator.width
                                                         + automaticSwitch.spacing : 0
                text: automaticSwitch.text
                font: automaticSwitch.font
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                Accessible.ignored: true
            }

            FocusRing {
                control: automaticSwitch
                around: automaticSwitch.indicator
            }
        }
        // The switch stays in the user's hands: turned off here, this window will not take the
        // mode over when the other runner ends.
        Label {
            id: elsewhereLabel
            objectName: "automatic-elsewhere"
            visible: bar.view.automaticElsewhere
            text: bar.texts.autoConnectElsewhere
            width: parent.width
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.roles.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }

    Item {
        id: firstLine
        visible: bar.hasFirstLine
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: automaticBlock.bottom
        anchors.margins: 16
        anchors.topMargin: 4
        height: Math.max(statusBlock.height, retryButton.visible ? retryButton.height : 0,
                         bar.oneLine ? enableButton.height : 0)

        Column {
            id: statusBlock
            // Measured apart from the labels, whose wrapping follows this column's width.
            readonly property real naturalWidth: Math.max(statusMetrics.advanceWidth,
                                                          summaryLabel.visible
                                                          ? summaryMetrics.advanceWidth : 0,
                                                          connectionLabel.visible
                                                          ? connectionMetrics.advanceWidth : 0,
                                                          automaticLabel.visible
                                                          ? automaticMetrics.advanceWidth : 0)
            visible: bar.hasStatus
            spacing: 2
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (retryButton.visible ? retryButton.width + 12 : 0)
                   - (bar.oneLine ? enableButton.width + 12 : 0)

            Label {
                id: statusLabel
                objectName: "action-status"
                text: bar.view.busy ? bar.texts.batchProgress(bar.view.doneCount, bar.view.batchTotal)
                                    : bar.view.selectableCount > 0
                                      ? bar.texts.selectionCount(bar.view.selectedCount) : ""
                visible: text !== ""
                width: parent.width
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Medium
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            TextMetrics {
                id: statusMetrics
                font: statusLabel.font
                text: statusLabel.text
            }
            TextMetrics {
                id: summaryMetrics
                font: summaryLabel.font
                text: summaryLabel.text
            }
            Label {
                id: summaryLabel
                objectName: "action-summary"
                visible: !bar.view.busy && bar.view.summaryVisible
                text: bar.texts.enabledSummary(bar.view.summaryEnabledCount, bar.view.summaryTotal)
                width: parent.width
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.roles.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            TextMetrics {
                id: connectionMetrics
                font: connectionLabel.font
                text: connectionLabel.text
            }
            // Counts up as the connects end, after the batch: announced as it changes.
            Label {
                id: connectionLabel
                objectName: "action-connection-summary"
                visible: !bar.view.busy && bar.view.connectionSummaryVisible
                text: bar.texts.wifiConnectionSummary(bar.view.summaryConnectedCount,
                                                      bar.view.summaryEnabledCount)
                width: parent.width
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.roles.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            TextMetrics {
                id: automaticMetrics
                font: automaticLabel.font
                text: automaticLabel.text
            }
            // Counts what the automatic mode did since it was turned on, beside any batch.
            Label {
                id: automaticLabel
                objectName: "action-automatic-summary"
                visible: bar.view.automaticSummaryVisible
                text: bar.texts.autoSummary(bar.view.automaticSwitchedCount,
                                            bar.view.automaticConnectedCount)
                width: parent.width
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.roles.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        TextButton {
            id: retryButton
            objectName: "retry-failed-button"
            visible: bar.hasRetry
            text: bar.texts.retryFailed
            enabled: bar.view.retryFailedEnabled
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            // A long label wraps within half the bar rather than running over the status. Its width
            // on one line is measured apart from it: the label's own follows the button's width.
            width: Math.min(Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                     retryMetrics.advanceWidth + leftPadding + rightPadding),
                            parent.width / 2)
            TextMetrics {
                id: retryMetrics
                font: retryButton.font
                text: retryButton.text
            }
            Accessible.description: bar.pollFailure
            onClicked: bar.page.retryFailed()
        }
    }

    Button {
        id: enableButton
        objectName: "enable-button"
        readonly property bool spans: bar.narrow && !bar.oneLine

        highlighted: true
        font.capitalization: Font.MixedCase
        text: bar.view.busy ? bar.texts.enabling : bar.texts.enable
        enabled: bar.view.canEnable
        // What the button acts on, and while it runs how far it is: a screen reader speaks a
        // change of the focused button's description, which stays there after the press.
        Accessible.description: bar.pollFailure !== "" ? bar.pollFailure : statusLabel.text
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: bar.oneLine ? firstLine.y + (firstLine.height - height) / 2
                       : 12 + bar.automaticHeight + (bar.hasFirstLine ? firstLine.height + 6 : 0)
        width: spans ? bar.contentWidth : Math.min(implicitWidth, bar.contentWidth)
        background: Rectangle {
            implicitHeight: 40
            radius: 10
            color: enableButton.enabled ? Theme.primary : Theme.tint(Theme.roles.onSurface, 0.12)
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.roles.onPrimary
                opacity: enableButton.down ? 0.16 : enableButton.visualFocus ? 0.14
                                            : enableButton.hovered ? 0.08 : 0
            }
        }
        contentItem: RowLayout {
            spacing: 8
            Item {
                Layout.fillWidth: enableButton.spans
            }
            BusyIndicator {
                objectName: "enable-spinner"
                // The button's own name says that it is enabling.
                Accessible.ignored: true
                visible: bar.view.busy
                running: visible
                implicitWidth: 16
                implicitHeight: 16
                padding: 0
                Material.accent: Theme.tint(Theme.roles.onSurface, 0.38)
            }
            Icon {
                objectName: "enable-wifi-icon"
                visible: !bar.view.busy
                name: "wifi"
                size: 18
                color: enableButton.enabled ? Theme.roles.onPrimary : Theme.tint(Theme.roles.onSurface, 0.38)
            }
            Label {
                text: enableButton.text
                Accessible.ignored: true
                textFormat: Text.PlainText
                font: enableButton.font
                color: enableButton.enabled ? Theme.roles.onPrimary : Theme.tint(Theme.roles.onSurface, 0.38)
                // Wrapped, not cut short: in some languages the label is long for a narrow bar.
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Layout.maximumWidth: bar.contentWidth - 60
            }
            Item {
                Layout.fillWidth: enableButton.spans
            }
        }
        Accessible.onPressAction: if (enabled) clicked()
        onClicked: bar.page.enableSelected()

        FocusRing {
            control: enableButton
            cornerRadius: 10
        }
    }
}
