import QtQuick
import QtQuick.Layouts
import Cordaway

// What each arrangement of the page shares: the root it reads from, and the part of the action
// bar that a message at the bottom must leave visible.
ColumnLayout {
    required property Root screen
    property Item keptClear
}
