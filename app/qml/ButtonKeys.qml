pragma Singleton
import QtQuick
import QtQuick.Templates as T

// Enter and keypad Enter press the focused button, as Space does and as on other desktop apps;
// Qt Quick's buttons answer Space only. Called from where the key arrives unhandled.
QtObject {
    function pressFocusedButton(event: KeyEvent, focused: Item) {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
            return
        // Ctrl+Enter and the like stay free for shortcuts.
        if ((event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
            return
        const button = focused as T.AbstractButton
        if (!button || !button.enabled)
            return
        event.accepted = true
        // Held down, the key presses once, as Space does.
        if (event.isAutoRepeat)
            return
        if (button.checkable)
            button.toggle()
        button.clicked()
    }
}
