#include "EnableResult.h"

#include "IssueMessages.h"
#include "JsonFields.h"

namespace cordaway::cli {

namespace {

// The reason the device was not enabled or not connected; none on success.
std::optional<QString> failureText(const AppLocalizations& texts, const EnableResult& result) {
    if (result.notFound) {
        return texts.cliNotFound(result.serial);
    }
    if (result.issue) {
        return issueMessage(texts, *result.issue);
    }
    if (result.connectIssue) {
        return connectIssueMessage(texts, *result.connectIssue);
    }
    return std::nullopt;
}

QJsonValue issueJson(const EnableResult& result) {
    if (result.notFound) {
        return QStringLiteral("notFound");
    }
    return result.issue ? QJsonValue(issueName(*result.issue)) : QJsonValue(QJsonValue::Null);
}

} // namespace

bool EnableResult::succeeded(bool connecting) const {
    return enabled() && (!connecting || connected == true);
}

QStringList enableCells(const AppLocalizations& texts, const EnableResult& result) {
    QStringList cells{result.serial, result.address.value_or(QStringLiteral("-"))};
    if (const std::optional<QString> failure = failureText(texts, result)) {
        cells.append(*failure);
    } else if (result.connected) {
        cells.append(texts.cliConnected());
    } else if (!result.address) {
        cells.append(texts.cliEnabledNoAddress());
    }
    return cells;
}

QJsonObject enableJson(const AppLocalizations& texts, const EnableResult& result, bool connecting) {
    const std::optional<QString> switchFailure =
        result.enabled() ? std::nullopt : failureText(texts, result);
    QJsonObject json{{QStringLiteral("serial"), result.serial},
                     {QStringLiteral("enabled"), result.enabled()},
                     {QStringLiteral("address"), optionalJsonText(result.address)},
                     {QStringLiteral("issue"), issueJson(result)},
                     {QStringLiteral("message"), optionalJsonText(switchFailure)}};
    if (connecting) {
        addConnectFields(json, texts, result.connected.value_or(false), result.connectIssue);
    }
    return json;
}

} // namespace cordaway::cli
