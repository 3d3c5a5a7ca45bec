// The connect and disconnect commands: one row per address, four addresses at a time.
#include "CliRunner.h"

#include "IssueMessages.h"
#include "TerminalText.h"

#include "async/BatchRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cordaway::cli {

namespace {

QJsonValue disconnectIssue(std::optional<AdbIssue> issue, bool notConnected) {
    if (issue) {
        return QString::fromLatin1(issueName(*issue));
    }
    return notConnected ? QJsonValue(QStringLiteral("notConnected")) : QJsonValue(QJsonValue::Null);
}

} // namespace

QCoro::Task<int> CliRunner::connect(const CliArguments& arguments) {
    co_return co_await runForAddresses(arguments.targets, true, arguments.json);
}

QCoro::Task<int> CliRunner::disconnect(const CliArguments& arguments) {
    QStringList addresses = arguments.targets;
    if (arguments.all) {
        const QList<WirelessDevice> connected = co_await m_bridge.wirelessDevices();
        for (const WirelessDevice& device : connected) {
            addresses.append(device.address);
        }
    }
    co_return co_await runForAddresses(addresses, false, arguments.json);
}

QCoro::Task<int> CliRunner::runForAddresses(QStringList addresses, bool connecting, bool json) {
    const auto outcomes = std::make_shared<QList<AddressOutcome>>();
    for (const QString& address : addresses) {
        outcomes->append({address, false, std::nullopt, std::nullopt});
    }
    BatchWork work;
    work.item = [this, outcomes, connecting](qsizetype index) {
        return connecting ? connectOne(outcomes, index) : disconnectOne(outcomes, index);
    };
    work.context = connecting ? "Connecting over Wi-Fi" : "Disconnecting";
    co_await runBatch(outcomes->size(), work);
    if (m_silenced) {
        co_return 2;
    }
    printAddressOutcomes(*outcomes, connecting, json);
    const bool allDone = std::all_of(outcomes->begin(), outcomes->end(),
                                     [](const AddressOutcome& outcome) { return outcome.done; });
    co_return allDone ? 0 : 1;
}

QCoro::Task<void> CliRunner::connectOne(std::shared_ptr<QList<AddressOutcome>> outcomes,
                                        qsizetype index) {
    const QString address = outcomes->at(index).address;
    const std::optional<ConnectIssue> issue = co_await m_bridge.connectWireless(address);
    (*outcomes)[index].connectIssue = issue;
    (*outcomes)[index].done = !issue;
}

QCoro::Task<void> CliRunner::disconnectOne(std::shared_ptr<QList<AddressOutcome>> outcomes,
                                           qsizetype index) {
    const QString address = outcomes->at(index).address;
    try {
        const DisconnectOutcome outcome = co_await m_bridge.disconnectWireless(address);
        (*outcomes)[index].done = outcome == DisconnectOutcome::disconnected;
        (*outcomes)[index].notConnected = outcome == DisconnectOutcome::notConnected;
    } catch (const AdbFailure& failure) {
        (*outcomes)[index].issue = failure.issue;
    }
}

void CliRunner::printAddressOutcomes(const QList<AddressOutcome>& outcomes, bool connecting,
                                     bool json) {
    const auto message = [this, connecting](const AddressOutcome& outcome) {
        if (outcome.issue) {
            return issueMessage(texts(), *outcome.issue);
        }
        if (outcome.notConnected) {
            return QStringLiteral("not connected");
        }
        return connecting ? connectText(outcome.connectIssue) : QStringLiteral("disconnected");
    };
    if (!json) {
        for (const AddressOutcome& outcome : outcomes) {
            m_out << terminalSafe(outcome.address) << '\t' << message(outcome) << Qt::endl;
        }
        return;
    }
    QJsonArray results;
    for (const AddressOutcome& outcome : outcomes) {
        QJsonObject result{{QStringLiteral("address"), outcome.address}};
        if (connecting) {
            addConnectFields(result, outcome.done, outcome.connectIssue,
                             outcome.done ? std::nullopt : std::optional(message(outcome)));
        } else {
            result.insert(QStringLiteral("disconnected"), outcome.done);
            result.insert(QStringLiteral("issue"),
                          disconnectIssue(outcome.issue, outcome.notConnected));
            result.insert(QStringLiteral("message"), message(outcome));
        }
        results.append(result);
    }
    m_out << QJsonDocument(QJsonObject{{QStringLiteral("results"), results}})
                 .toJson(QJsonDocument::Compact)
          << Qt::endl;
}

} // namespace cordaway::cli
