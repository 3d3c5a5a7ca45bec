#include "AddressResult.h"

#include "IssueMessages.h"
#include "JsonFields.h"

namespace cordaway::cli {

namespace {

std::optional<QString> disconnectFailure(const AppLocalizations& texts,
                                         const AddressResult& result) {
    if (result.issue) {
        return issueMessage(texts, *result.issue);
    }
    if (result.notConnected) {
        return texts.cliNotConnected(result.address);
    }
    return std::nullopt;
}

QJsonValue disconnectIssue(const AddressResult& result) {
    if (result.issue) {
        return QString::fromLatin1(issueName(*result.issue));
    }
    return result.notConnected ? QJsonValue(QStringLiteral("notConnected"))
                               : QJsonValue(QJsonValue::Null);
}

} // namespace

QStringList addressCells(const AppLocalizations& texts, const AddressResult& result,
                         bool connecting) {
    if (connecting) {
        return {result.address, result.connectIssue
                                    ? connectIssueMessage(texts, *result.connectIssue)
                                    : texts.cliConnected()};
    }
    return {result.address, disconnectFailure(texts, result).value_or(texts.cliDisconnected())};
}

QJsonObject addressJson(const AppLocalizations& texts, const AddressResult& result,
                        bool connecting) {
    QJsonObject json{{QStringLiteral("address"), result.address}};
    if (connecting) {
        addConnectFields(json, texts, result.done, result.connectIssue);
        return json;
    }
    json.insert(QStringLiteral("disconnected"), result.done);
    json.insert(QStringLiteral("issue"), disconnectIssue(result));
    json.insert(QStringLiteral("message"), optionalJsonText(disconnectFailure(texts, result)));
    return json;
}

} // namespace cordaway::cli
