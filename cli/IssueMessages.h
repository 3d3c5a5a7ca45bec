#pragma once

#include "adb/AdbIssue.h"
#include "adb/ConnectIssue.h"
#include "l10n/AppLocalizations.h"

#include <QString>

#include <memory>

namespace cordaway::cli {

// The catalogue of the locale the environment's languages lead to (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), as the app would choose it with no language picked.
std::unique_ptr<AppLocalizations> environmentLocalizations();

// The reason shown for a failure, as the device page words it.
QString issueMessage(const AppLocalizations& texts, AdbIssue issue);

// The reason shown for a connect over Wi-Fi that failed, as the Wi-Fi cards word it.
QString connectIssueMessage(const AppLocalizations& texts, ConnectIssue issue);

} // namespace cordaway::cli
