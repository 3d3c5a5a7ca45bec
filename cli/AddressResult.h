#pragma once

#include "adb/AdbIssue.h"
#include "adb/ConnectIssue.h"
#include "l10n/AppLocalizations.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace cordaway::cli {

// What connecting to or disconnecting from one address came to.
struct AddressResult {
    QString address;
    bool done = false;
    std::optional<ConnectIssue> connectIssue;
    std::optional<AdbIssue> issue;
    // A disconnect the server had no connection for.
    bool notConnected = false;
};

// The text row: the address, then "connected", "disconnected" or the reason, in the user's
// language.
QStringList addressCells(const AppLocalizations& texts, const AddressResult& result,
                         bool connecting);

// The JSON object: "address" with "connected", "connectIssue" and "connectMessage", or with
// "disconnected", "issue" and "message"; the issues as English identifiers, the messages
// localized and null on success.
QJsonObject addressJson(const AppLocalizations& texts, const AddressResult& result,
                        bool connecting);

} // namespace cordaway::cli
