import QtQuick
import Cordaway

// A card of a CardList: reached by the list's keys, read by a screen reader as one list item, and
// ringed while it has the focus, which only the keyboard gives it. Only the list's current card
// and its buttons are Tab stops, so a long list costs one stop; the buttons of the other cards
// take focus on a click alone. An item, not a control: Qt 6.4 gives a control its own
// accessibility role once a screen reader starts, over the one set here.
Item {
    id: card

    required property string key
    property color fill: Theme.surfaceContainerLow
    property color edge: Theme.outlineVariant
    // Set by the list, which knows the cards; a card does not know its list.
    property bool current: false
    // For the buttons of the card.
    readonly property int controlFocusPolicy: current ? Qt.StrongFocus : Qt.ClickFocus

    // Space on the card; what it toggles is the card's own business.
    signal toggleRequested()

    activeFocusOnTab: current
    Accessible.role: Accessible.ListItem
    Accessible.focusable: true

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 12
        color: card.fill
        border.width: 1
        border.color: card.edge
    }

    FocusRing {
        around: frame
        shown: card.activeFocus
        cornerRadius: 12
    }
}
