#include "IssueMessages.h"

namespace cordaway::cli {

QString issueMessage(AdbIssue issue) {
    switch (issue) {
    case AdbIssue::missingAdb:
        return QStringLiteral("ADB not found. Extract all files from the download, then reopen the app.");
    case AdbIssue::serverUnavailable:
        return QStringLiteral("Can’t connect to ADB. Try again.");
    case AdbIssue::usbAccess:
        return QStringLiteral("Can’t access the device over USB. Close any other ADB tools using it. If the problem persists, check your USB drivers or permissions.");
    case AdbIssue::unauthorized:
        return QStringLiteral("Unlock your device, then tap Allow.");
    case AdbIssue::offline:
        return QStringLiteral("Device offline. Unplug the USB cable, then plug it back in.");
    case AdbIssue::deviceGone:
        return QStringLiteral("The device is no longer available. Reconnect it and try again.");
    case AdbIssue::timedOut:
        return QStringLiteral("ADB timed out. Try again.");
    case AdbIssue::rejected:
        return QStringLiteral("Couldn’t enable wireless debugging. Make sure USB debugging is on.");
    }
    return {};
}

} // namespace cordaway::cli
