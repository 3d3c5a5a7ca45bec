#include "JsonFields.h"

#include "IssueMessages.h"

namespace cordaway::cli {

QJsonValue optionalJsonText(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

void addConnectFields(QJsonObject& result, const AppLocalizations& texts, bool connected,
                      std::optional<ConnectIssue> issue) {
    result.insert(QStringLiteral("connected"), connected);
    result.insert(QStringLiteral("connectIssue"),
                  issue ? QJsonValue(connectIssueName(*issue)) : QJsonValue(QJsonValue::Null));
    result.insert(QStringLiteral("connectMessage"),
                  issue ? QJsonValue(connectIssueMessage(texts, *issue))
                        : QJsonValue(QJsonValue::Null));
}

} // namespace cordaway::cli
