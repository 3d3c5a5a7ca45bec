import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "."

// The progress or selection summary, Retry failed attempts and the Enable button, on a band
// along the bottom of the device content.
Rectangle {
    id: bar

    readonly property var page: adbApp.page
    readonly property var texts: adbApp.texts
    readonly property bool narrow: grid.width < 420
    readonly property bool hasStatus: page.statusVisible
    readonly property bool hasRetry: page.retryFailedVisible
    // Status and button share a line only when both fit; otherwise the button moves below.
    readonly property bool oneLine: hasStatus && !hasRetry && !narrow
                                    && statusBlock.implicitWidth + grid.columnSpacing
                                       + enableButton.implicitWidth <= grid.width

    objectName: "action-bar"
    color: Theme.surfaceContainerLow
    implicitHeight: grid.implicitHeight + 24

    GridLayout {
        id: grid
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        columns: 2
        rowSpacing: 6
        columnSpacing: 12

        ColumnLayout {
            id: statusBlock
            visible: bar.hasStatus
            spacing: 2
            Layout.row: 0
            Layout.column: 0
            Layout.fillWidth: true

            Label {
                objectName: "action-status"
                text: bar.page.busy ? bar.texts.batchProgress(bar.page.doneCount, bar.page.batchTotal)
                                    : bar.page.selectableCount > 0
                                      ? bar.texts.selectionCount(bar.page.selectedCount) : ""
                visible: text !== ""
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Medium
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Label {
                objectName: "action-summary"
                visible: !bar.page.busy && bar.page.summaryVisible
                text: bar.texts.enabledSummary(bar.page.summaryEnabledCount, bar.page.summaryTotal)
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
        }

        Button {
            objectName: "retry-failed-button"
            visible: bar.hasRetry
            flat: true
            font.capitalization: Font.MixedCase
            text: bar.texts.retryFailed
            enabled: bar.page.retryFailedEnabled
            Layout.row: 0
            Layout.column: 1
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            onClicked: bar.page.retryFailed()
        }

        Button {
            id: enableButton
            objectName: "enable-button"
            readonly property bool spans: bar.narrow && !bar.oneLine

            highlighted: true
            font.capitalization: Font.MixedCase
            text: bar.page.busy ? bar.texts.enabling : bar.texts.enable
            enabled: bar.page.canEnable
            Layout.row: (bar.hasStatus || bar.hasRetry) && !bar.oneLine ? 1 : 0
            Layout.column: bar.oneLine ? 1 : 0
            Layout.columnSpan: bar.oneLine ? 1 : 2
            Layout.fillWidth: spans
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            background: Rectangle {
                implicitHeight: 40
                radius: 10
                color: enableButton.enabled ? Theme.primary : Theme.tint(Theme.onSurface, 0.12)
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: Theme.onPrimary
                    opacity: enableButton.down ? 0.16 : enableButton.visualFocus ? 0.14
                                                : enableButton.hovered ? 0.08 : 0
                }
                Rectangle {
                    // The keyboard focus ring.
                    anchors.fill: parent
                    anchors.margins: -3
                    radius: parent.radius + 3
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.primary
                    visible: enableButton.visualFocus
                }
            }
            contentItem: RowLayout {
                spacing: 8
                Item {
                    Layout.fillWidth: enableButton.spans
                }
                BusyIndicator {
                    objectName: "enable-spinner"
                    visible: bar.page.busy
                    running: visible
                    implicitWidth: 16
                    implicitHeight: 16
                    padding: 0
                    Material.accent: Theme.tint(Theme.onSurface, 0.38)
                }
                Icon {
                    objectName: "enable-wifi-icon"
                    visible: !bar.page.busy
                    name: "wifi"
                    size: 18
                    color: enableButton.enabled ? Theme.onPrimary : Theme.tint(Theme.onSurface, 0.38)
                }
                Label {
                    text: enableButton.text
                    textFormat: Text.PlainText
                    font: enableButton.font
                    color: enableButton.enabled ? Theme.onPrimary : Theme.tint(Theme.onSurface, 0.38)
                    elide: Text.ElideRight
                    Layout.maximumWidth: grid.width - 60
                }
                Item {
                    Layout.fillWidth: enableButton.spans
                }
            }
            onClicked: bar.page.enableSelected()
        }
    }
}
