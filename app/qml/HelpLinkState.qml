pragma Singleton
import QtQuick

// What the help section shows beyond its links: the link whose QR dialog is open and whether that
// dialog has copied it, the links being opened and those that did not open. Kept here, not in the cards, because a change of
// arrangement makes the cards again.
QtObject {
    property string scanningLink
    property bool scanCopied
    property var openingLinks: []
    property var failedLinks: []

    function opening(link: string): bool {
        return openingLinks.includes(link)
    }

    function failed(link: string): bool {
        return failedLinks.includes(link)
    }

    function startOpening(link: string) {
        openingLinks = openingLinks.filter(other => other !== link).concat([link])
    }

    function finishOpening(link: string, opened: bool) {
        openingLinks = openingLinks.filter(other => other !== link)
        failedLinks = failedLinks.filter(other => other !== link).concat(opened ? [] : [link])
    }
}
