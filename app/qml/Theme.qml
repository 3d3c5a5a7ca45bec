pragma Singleton
import QtQuick
import Cordaway
import "Material3Colours.js" as Colours

// The colour roles of the current appearance and the few fixed values the screens share.
QtObject {
    property bool dark: false
    // The locale's catalogue name; right-to-left languages mirror the whole layout.
    property string localeName: "en"

    // The roles whose names begin with "on" are read as roles.onSurface and so on: QML takes
    // a member named onX for a signal handler and does not update bindings to it.
    readonly property var roles: dark ? Colours.dark : Colours.light
    readonly property color primary: roles.primary
    readonly property color surface: roles.surface
    readonly property color surfaceContainerLow: roles.surfaceContainerLow
    readonly property color surfaceContainerHigh: roles.surfaceContainerHigh
    readonly property color inverseSurface: roles.inverseSurface
    readonly property color inverseOnSurface: roles.inverseOnSurface
    readonly property color outline: roles.outline
    readonly property color outlineVariant: roles.outlineVariant
    readonly property color error: roles.error
    readonly property color errorContainer: roles.errorContainer
    readonly property color success: dark ? "#8ddaaf" : "#17663f"
    readonly property color guideTile: dark ? "#21364f" : "#e4f0ff"

    // The same rule the catalogue uses for its right-to-left marks: the language's own direction.
    readonly property bool rightToLeft: Qt.locale(localeName).textDirection === Qt.RightToLeft

    // The colour table holds strings, which have no channels of their own: read as a colour
    // first, or every tint comes out black.
    function tint(colour, opacity: real): color {
        const rgb = Qt.lighter(colour, 1)
        return Qt.rgba(rgb.r, rgb.g, rgb.b, opacity)
    }

    // A link with a break opportunity after each of its separators, so that it wraps between
    // its parts rather than inside a word. For showing only: the marks are invisible but copied.
    function breakableLink(link: string): string {
        return link.replace(/([\/?.&=])/g, "$1\u200b")
    }

    // The text again without the marks breakableLink puts in.
    function withoutBreakMarks(shown: string): string {
        return shown.replace(/\u200b/g, "")
    }

    // A device card's status colour by the role the row names.
    function statusColour(role: int): color {
        switch (role) {
        case ColourRole.Primary: return primary
        case ColourRole.Success: return success
        case ColourRole.Error: return error
        default: return roles.onSurfaceVariant
        }
    }
}
