#include "CliRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cordaway::cli {

namespace {

QJsonValue optionalText(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonObject deviceJson(const UsbDevice& device) {
    return {{QStringLiteral("serial"), device.serial},
            {QStringLiteral("model"), optionalText(device.model)},
            {QStringLiteral("busAddress"), device.busAddress},
            {QStringLiteral("transportId"), device.transportId},
            {QStringLiteral("state"), QString::fromLatin1(stateName(device.state))}};
}

std::optional<AdbIssue> stateIssue(UsbState state) {
    switch (state) {
    case UsbState::ready:
        return std::nullopt;
    case UsbState::unauthorized:
        return AdbIssue::unauthorized;
    case UsbState::offline:
        return AdbIssue::offline;
    }
    return std::nullopt;
}

} // namespace

CliRunner::CliRunner(AdbBridge& bridge, QTextStream& out, QTextStream& err,
                     IssueMessage issueMessage)
    : m_bridge(bridge), m_out(out), m_err(err), m_issueMessage(std::move(issueMessage)) {}

QCoro::Task<int> CliRunner::run(CliArguments arguments) {
    try {
        if (arguments.command == CliArguments::Command::list) {
            co_return co_await list(arguments.json);
        }
        co_return co_await enable(arguments);
    } catch (const AdbFailure& failure) {
        if (!m_silenced) {
            m_err << m_issueMessage(failure.issue) << Qt::endl;
        }
    }
    co_return 2;
}

QCoro::Task<int> CliRunner::list(bool json) {
    const Inventory inventory = co_await m_bridge.inventory();
    if (m_silenced) {
        co_return 2;
    }
    if (json) {
        QJsonArray devices;
        for (const UsbDevice& device : inventory.devices) {
            devices.append(deviceJson(device));
        }
        const QJsonObject root{{QStringLiteral("devices"), devices},
                               {QStringLiteral("permissionIssue"), inventory.permissionIssue}};
        m_out << QJsonDocument(root).toJson(QJsonDocument::Compact) << Qt::endl;
        co_return 0;
    }
    for (const UsbDevice& device : inventory.devices) {
        m_out << device.serial << '\t' << stateName(device.state) << '\t'
              << device.model.value_or(QStringLiteral("-")) << '\t' << device.busAddress
              << Qt::endl;
    }
    if (inventory.permissionIssue) {
        m_out << m_issueMessage(AdbIssue::usbAccess) << Qt::endl;
    }
    co_return 0;
}

QList<CliRunner::Outcome> CliRunner::requestedOutcomes(const CliArguments& arguments,
                                                       const Inventory& inventory,
                                                       QList<UsbDevice>& toEnable) const {
    QList<Outcome> outcomes;
    for (const UsbDevice& device : inventory.devices) {
        const bool requested = arguments.all ? device.state == UsbState::ready
                                             : arguments.serials.contains(device.serial);
        if (!requested) {
            continue;
        }
        outcomes.append({device.key(), device.serial, std::nullopt, stateIssue(device.state)});
        if (device.state == UsbState::ready) {
            toEnable.append(device);
        }
    }
    for (const QString& serial : arguments.serials) {
        const bool listed = std::any_of(inventory.devices.begin(), inventory.devices.end(),
                                        [&](const UsbDevice& d) { return d.serial == serial; });
        if (!listed) {
            outcomes.append({QString(), serial, std::nullopt,
                             inventory.permissionIssue ? AdbIssue::usbAccess
                                                       : AdbIssue::deviceGone});
        }
    }
    return outcomes;
}

QCoro::Task<int> CliRunner::enable(const CliArguments& arguments) {
    const Inventory inventory = co_await m_bridge.inventory();
    QList<UsbDevice> toEnable;
    QList<Outcome> outcomes = requestedOutcomes(arguments, inventory, toEnable);
    if (outcomes.isEmpty()) {
        if (!m_silenced) {
            m_err << "No ready USB device to enable." << Qt::endl;
        }
        co_return 1;
    }
    std::vector<QCoro::Task<void>> workers;
    for (qsizetype i = 0; i < std::min<qsizetype>(toEnable.size(), parallelRequests); ++i) {
        workers.push_back(enableWorker(toEnable, outcomes));
    }
    for (auto& worker : workers) {
        co_await worker;
    }
    if (m_silenced) {
        co_return 2;
    }
    printOutcomes(outcomes, arguments.json);
    const bool allEnabled = std::none_of(outcomes.begin(), outcomes.end(),
                                         [](const Outcome& o) { return o.issue.has_value(); });
    co_return allEnabled ? 0 : 1;
}

QCoro::Task<void> CliRunner::enableWorker(QList<UsbDevice>& queue, QList<Outcome>& outcomes) {
    while (!queue.isEmpty()) {
        const UsbDevice device = queue.takeFirst();
        std::optional<QString> address;
        std::optional<AdbIssue> issue;
        try {
            address = co_await m_bridge.enable(device);
        } catch (const AdbFailure& failure) {
            issue = failure.issue;
        }
        for (Outcome& outcome : outcomes) {
            if (outcome.key == device.key()) {
                outcome.address = address;
                outcome.issue = issue;
            }
        }
    }
}

QString CliRunner::outcomeText(const Outcome& outcome) const {
    if (outcome.issue) {
        return m_issueMessage(*outcome.issue);
    }
    return outcome.address.value_or(QStringLiteral("enabled, no address"));
}

void CliRunner::printOutcomes(const QList<Outcome>& outcomes, bool json) {
    if (!json) {
        for (const Outcome& outcome : outcomes) {
            m_out << outcome.serial << '\t' << outcomeText(outcome) << Qt::endl;
        }
        return;
    }
    QJsonArray results;
    for (const Outcome& outcome : outcomes) {
        results.append(QJsonObject{
            {QStringLiteral("serial"), outcome.serial},
            {QStringLiteral("enabled"), !outcome.issue.has_value()},
            {QStringLiteral("address"), optionalText(outcome.address)},
            {QStringLiteral("issue"), outcome.issue ? QJsonValue(issueName(*outcome.issue))
                                                    : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("message"), outcomeText(outcome)}});
    }
    m_out << QJsonDocument(QJsonObject{{QStringLiteral("results"), results}})
                 .toJson(QJsonDocument::Compact)
          << Qt::endl;
}

} // namespace cordaway::cli
