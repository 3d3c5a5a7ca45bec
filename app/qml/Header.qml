pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cordaway

// The application's icon, name and maker, and the language menu at the end.
RowLayout {
    id: header

    required property AdbApp app
    property bool narrow: false
    property real pageWidth: width

    spacing: 12

    Image {
        source: "qrc:/cordaway/branding/app-icon.png"
        Layout.preferredWidth: header.narrow ? 28 : 44
        Layout.preferredHeight: Layout.preferredWidth
        sourceSize.width: 88
        sourceSize.height: 88
        fillMode: Image.PreserveAspectFit
        smooth: true
        Accessible.ignored: true
    }

    ColumnLayout {
        spacing: 5
        Layout.fillWidth: true

        Heading {
            objectName: "app-title"
            text: header.app.texts.appTitle
            font.pixelSize: header.narrow ? 17 : 24
            font.bold: true
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }
        Image {
            objectName: "maker-logo"
            source: Theme.dark ? "qrc:/cordaway/branding/kelvane-studio-on-dark.png"
                               : "qrc:/cordaway/branding/kelvane-studio-on-light.png"
            Layout.preferredWidth: header.narrow ? 108 : 132
            Layout.preferredHeight: Layout.preferredWidth * sourceSize.height / Math.max(1, sourceSize.width)
            Layout.alignment: Qt.AlignLeft
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignLeft
            mirror: false
            smooth: true
            Accessible.role: Accessible.Graphic
            Accessible.name: "Kelvane Studio"
        }
    }

    TextButton {
        id: languageButton
        objectName: "language-button"
        text: header.app.texts.languageMenu
        iconName: "language"
        Layout.maximumWidth: 0.4 * header.pageWidth
        Layout.alignment: Qt.AlignVCenter
        // Under the pointer only, as the page's other tooltips.
        ToolTip.visible: hovered
        ToolTip.text: header.app.texts.languageMenu
        ToolTip.delay: 500
        Accessible.name: header.app.texts.languageMenu
        // Made on the first press, with its entries, not with the window.
        property LanguageMenu languageMenu: null
        onClicked: {
            if (!languageMenu) {
                languageMenu = languageMenuComponent.createObject(languageButton) as LanguageMenu
            }
            languageMenu.open()
        }

        Component {
            id: languageMenuComponent
            LanguageMenu {
                app: header.app
                // Under the button, opening towards the page's middle.
                x: languageButton.mirrored ? 0 : languageButton.width - width
                y: languageButton.height
            }
        }
    }
}
