#pragma once

#include "adb/AdbIssue.h"
#include "adb/ConnectIssue.h"
#include "l10n/AppLocalizations.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace cordaway::cli {

// What enabling one requested device came to, and the connect over Wi-Fi after it.
struct EnableResult {
    QString serial;
    // No device with the serial is attached: nothing was tried.
    bool notFound = false;
    std::optional<AdbIssue> issue;
    std::optional<QString> address;
    // Set when a connection over Wi-Fi was tried after the switch.
    std::optional<bool> connected;
    std::optional<ConnectIssue> connectIssue;

    bool enabled() const { return !notFound && !issue; }
    // Enabled and, when a connect was asked for, connected.
    bool succeeded(bool connecting) const;
};

// The text row: the serial, the address or "-", and the outcome in the user's language: the
// reason of a failure, "connected", or "enabled, no address"; a device that switched with an
// address and was not to be connected needs no third cell.
QStringList enableCells(const AppLocalizations& texts, const EnableResult& result);

// The JSON object: English identifiers; "message" and "connectMessage" are the localized reason
// of a failure, null on success. The connect fields only when a connect was asked for.
QJsonObject enableJson(const AppLocalizations& texts, const EnableResult& result, bool connecting);

} // namespace cordaway::cli
