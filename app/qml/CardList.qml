pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Cordaway

// Cards in a column that the keyboard treats as one list, as list views on the desktop do: one
// Tab stop, the card last visited; Up and Down, Home and End move between the cards; Tab, or the
// arrow pointing along the reading direction, goes on to the focused card's buttons and then out
// of the list. Space on a card asks the card to toggle; Enter on a card is the list's to handle.
ColumnLayout {
    id: list

    property alias model: repeater.model
    property alias delegate: repeater.delegate
    // The card the keyboard was last on; the first card while that is none of them.
    property string currentKey
    readonly property string tabKey: {
        void cardRevision
        let first = ""
        for (let index = 0; index < repeater.count; ++index) {
            const card = repeater.itemAt(index) as ListCard
            if (!card)
                continue
            if (card.key === currentKey)
                return currentKey
            if (first === "")
                first = card.key
        }
        return first
    }
    // Counts the cards made and gone: itemAt says nothing of them by itself.
    property int cardRevision: 0

    signal entered()

    spacing: 0
    // Empty, it is nothing to show or to read out.
    visible: repeater.count > 0

    onTabKeyChanged: markCurrent()

    Repeater {
        id: repeater
        onItemAdded: {
            ++list.cardRevision
            list.markCurrent()
        }
        onItemRemoved: (index, item) => {
            ++list.cardRevision
            // The keyboard stays in the list, on the card that takes the place of the one gone.
            if (list.cardHolding(list.Window.activeFocusItem) === item)
                Qt.callLater(list.focusCard, index)
        }
    }

    // A card the user clicks into becomes the list's stop too.
    Connections {
        target: list.Window
        function onActiveFocusItemChanged() {
            const card = list.cardHolding(list.Window.activeFocusItem)
            if (card)
                list.currentKey = card.key
        }
    }

    Keys.onPressed: event => handleKey(event)

    function markCurrent() {
        for (let index = 0; index < repeater.count; ++index) {
            const card = repeater.itemAt(index) as ListCard
            if (card)
                card.current = card.key === tabKey
        }
    }

    function cardHolding(item: Item): ListCard {
        for (let ancestor = item; ancestor; ancestor = ancestor.parent) {
            if (ancestor.parent === list)
                return ancestor as ListCard
        }
        return null
    }

    function indexOf(card: ListCard): int {
        for (let index = 0; index < repeater.count; ++index) {
            if (repeater.itemAt(index) === card)
                return index
        }
        return -1
    }

    function focusCard(index: int) {
        const card = repeater.itemAt(Math.max(0, Math.min(index, repeater.count - 1))) as ListCard
        if (card)
            card.forceActiveFocus(Qt.TabFocusReason)
    }

    // Along the card's own Tab stops, never out of the card.
    function moveInside(card: ListCard, focused: Item, forward: bool) {
        const next = focused.nextItemInFocusChain(forward)
        if (next && cardHolding(next) === card)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    function handleKey(event: KeyEvent) {
        const focused = Window.activeFocusItem
        const card = cardHolding(focused)
        if (!card || (event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
            return
        // A button inside takes its own Space, and the page's Enter presses it.
        if (moveFocus(card, focused, event.key) || (focused === card && activate(card, event)))
            event.accepted = true
    }

    function moveFocus(card: ListCard, focused: Item, key: int): bool {
        const forwardKey = Theme.rightToLeft ? Qt.Key_Left : Qt.Key_Right
        const backwardKey = Theme.rightToLeft ? Qt.Key_Right : Qt.Key_Left
        switch (key) {
        case Qt.Key_Up:
            focusCard(indexOf(card) - 1)
            return true
        case Qt.Key_Down:
            focusCard(indexOf(card) + 1)
            return true
        case Qt.Key_Home:
            focusCard(0)
            return true
        case Qt.Key_End:
            focusCard(repeater.count - 1)
            return true
        case forwardKey:
            moveInside(card, focused, true)
            return true
        case backwardKey:
            moveInside(card, focused, false)
            return true
        default:
            return false
        }
    }

    // Held down, Space toggles once, as a check box does, and Enter acts once, as a button does.
    function activate(card: ListCard, event: KeyEvent): bool {
        switch (event.key) {
        case Qt.Key_Space:
            if (!event.isAutoRepeat)
                card.toggleRequested()
            return true
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (!event.isAutoRepeat)
                list.entered()
            return true
        default:
            return false
        }
    }
}
