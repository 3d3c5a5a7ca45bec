#pragma once

#include "adb/ConnectIssue.h"
#include "l10n/AppLocalizations.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace cordaway::cli {

// A text, or null when there is none.
QJsonValue optionalJsonText(const std::optional<QString>& text);

// What a connect over Wi-Fi came to: "connected", "connectIssue" (its English identifier) and
// "connectMessage" (the localized reason), both null on success.
void addConnectFields(QJsonObject& result, const AppLocalizations& texts, bool connected,
                      std::optional<ConnectIssue> issue);

} // namespace cordaway::cli
