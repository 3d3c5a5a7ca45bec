#include "CliRunner.h"

#include "IssueMessages.h"
#include "TerminalText.h"

#include "async/BatchRunner.h"
#include "async/FireAndForget.h"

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
            {QStringLiteral("state"), QString::fromLatin1(stateName(device.state))},
            {QStringLiteral("transport"), QStringLiteral("usb")}};
}

// Its serial is its address, as adb names it.
QJsonObject deviceJson(const WirelessDevice& device) {
    return {{QStringLiteral("serial"), device.address},
            {QStringLiteral("model"), optionalText(device.model)},
            {QStringLiteral("state"), QString::fromLatin1(stateName(device.state))},
            {QStringLiteral("transport"), QStringLiteral("wifi")}};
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

void CliRunner::addConnectFields(QJsonObject& result, bool connected,
                                 std::optional<ConnectIssue> issue,
                                 const std::optional<QString>& message) {
    result.insert(QStringLiteral("connected"), connected);
    result.insert(QStringLiteral("connectIssue"),
                  issue ? QJsonValue(connectIssueName(*issue)) : QJsonValue(QJsonValue::Null));
    result.insert(QStringLiteral("connectMessage"), optionalText(message));
}

CliRunner::CliRunner(AdbBridge& bridge, QTextStream& out, QTextStream& err, TextsLoader loadTexts)
    : m_bridge(bridge)
    , m_out(out)
    , m_err(err)
    , m_loadTexts(std::move(loadTexts)) {}

const AppLocalizations& CliRunner::texts() {
    if (!m_texts) {
        m_texts = m_loadTexts();
    }
    return *m_texts;
}

QCoro::Task<int> CliRunner::run(CliArguments arguments) {
    try {
        switch (arguments.command) {
        case CliArguments::Command::list:
            co_return co_await list(arguments.json);
        case CliArguments::Command::connect:
            co_return co_await connect(arguments);
        case CliArguments::Command::disconnect:
            co_return co_await disconnect(arguments);
        case CliArguments::Command::watch:
            co_return co_await watch(arguments);
        default:
            co_return co_await enable(arguments);
        }
    } catch (const AdbFailure& failure) {
        printError(issueMessage(texts(), failure.issue));
    } catch (const std::exception& fault) {
        // Not an expected failure, but the command still ends and says why.
        printError(QStringLiteral("cordaway-cli: ") + QString::fromLocal8Bit(fault.what()));
    }
    co_return 2;
}

void CliRunner::printError(const QString& message) {
    if (!m_silenced) {
        m_err << message << Qt::endl;
    }
}

QCoro::Task<int> CliRunner::list(bool json) {
    const Inventory inventory = co_await m_bridge.inventory();
    const QList<WirelessDevice> wireless = co_await m_bridge.wirelessDevices();
    if (m_silenced) {
        co_return 2;
    }
    if (json) {
        QJsonArray devices;
        for (const UsbDevice& device : inventory.devices) {
            devices.append(deviceJson(device));
        }
        for (const WirelessDevice& device : wireless) {
            devices.append(deviceJson(device));
        }
        const QJsonObject root{{QStringLiteral("devices"), devices},
                               {QStringLiteral("permissionIssue"), inventory.permissionIssue}};
        m_out << QJsonDocument(root).toJson(QJsonDocument::Compact) << Qt::endl;
        co_return 0;
    }
    for (const UsbDevice& device : inventory.devices) {
        m_out << terminalSafe(device.serial) << '\t' << stateName(device.state) << '\t'
              << terminalSafe(device.model.value_or(QStringLiteral("-"))) << '\t'
              << terminalSafe(device.busAddress) << Qt::endl;
    }
    for (const WirelessDevice& device : wireless) {
        m_out << terminalSafe(device.address) << '\t' << stateName(device.state) << '\t'
              << terminalSafe(device.model.value_or(QStringLiteral("-"))) << "\twifi" << Qt::endl;
    }
    if (inventory.permissionIssue) {
        m_out << issueMessage(texts(), AdbIssue::usbAccess) << Qt::endl;
    }
    co_return 0;
}

QList<CliRunner::Outcome> CliRunner::requestedOutcomes(const CliArguments& arguments,
                                                       const Inventory& inventory,
                                                       QList<UsbDevice>& toEnable) const {
    QList<Outcome> outcomes;
    for (const UsbDevice& device : inventory.devices) {
        const bool requested = arguments.all ? device.state == UsbState::ready
                                             : arguments.targets.contains(device.serial);
        if (!requested) {
            continue;
        }
        outcomes.append(
            {device.key(), device.serial, std::nullopt, stateIssue(device.state), {}, {}});
        if (device.state == UsbState::ready) {
            toEnable.append(device);
        }
    }
    for (const QString& serial : arguments.targets) {
        const bool listed = std::any_of(inventory.devices.begin(), inventory.devices.end(),
                                        [&](const UsbDevice& d) { return d.serial == serial; });
        if (!listed) {
            outcomes.append({QString(),
                             serial,
                             std::nullopt,
                             inventory.permissionIssue ? AdbIssue::usbAccess : AdbIssue::deviceGone,
                             {},
                             {}});
        }
    }
    return outcomes;
}

// Switches and connects run in queues of their own, four at a time each, so a connect that is
// slow or refused never holds up a switch; the command ends once both queues are done.
QCoro::Task<int> CliRunner::enable(const CliArguments& arguments) {
    const Inventory inventory = co_await m_bridge.inventory();
    QList<UsbDevice> toEnable;
    const auto outcomes =
        std::make_shared<QList<Outcome>>(requestedOutcomes(arguments, inventory, toEnable));
    if (outcomes->isEmpty() && !arguments.json) {
        printError(texts().emptyHelp());
        co_return 1;
    }
    const auto devices = std::make_shared<const QList<UsbDevice>>(std::move(toEnable));
    WorkQueue connectQueue("Connecting over Wi-Fi");
    std::optional<ConnectLane> connects;
    if (arguments.connect) {
        connects.emplace(ConnectLane{connectQueue, std::make_shared<std::exception_ptr>()});
    }
    BatchWork work;
    work.item = [this, devices, outcomes, connects](qsizetype index) {
        return enableOne(devices, index, connects, outcomes);
    };
    work.context = "Enabling wireless debugging";
    std::exception_ptr fault;
    try {
        co_await runBatch(devices->size(), work);
    } catch (...) {
        fault = std::current_exception();
    }
    co_await connectQueue.idle();
    if (connects && *connects->fault) {
        if (fault) {
            reportUnexpected(*connects->fault, "Connecting over Wi-Fi");
        } else {
            fault = *connects->fault;
        }
    }
    if (fault) {
        std::rethrow_exception(fault);
    }
    if (m_silenced) {
        co_return 2;
    }
    printOutcomes(*outcomes, arguments.json, arguments.connect);
    const bool allDone = !outcomes->isEmpty() &&
                         std::none_of(outcomes->begin(), outcomes->end(), [](const Outcome& o) {
                             return o.issue.has_value() || o.connected == false;
                         });
    co_return allDone ? 0 : 1;
}

QCoro::Task<void> CliRunner::enableOne(std::shared_ptr<const QList<UsbDevice>> devices,
                                       qsizetype index, std::optional<ConnectLane> connects,
                                       std::shared_ptr<QList<Outcome>> outcomes) {
    const UsbDevice device = devices->at(index);
    const EnableOutcome enabled = co_await enableOutcome(m_bridge, device);
    const QString key = device.key();
    for (Outcome& outcome : *outcomes) {
        if (outcome.key == key) {
            outcome.address = enabled.address;
            outcome.issue = enabled.issue;
        }
    }
    if (!connects || enabled.issue) {
        co_return;
    }
    if (!enabled.address) {
        recordConnect(*outcomes, key, ConnectIssue::missingAddress);
        co_return;
    }
    connects->queue.add([this, key, address = *enabled.address, outcomes, fault = connects->fault] {
        return connectEnabled(key, address, outcomes, fault);
    });
}

// An error other than an expected failure ends the command once both queues are done.
QCoro::Task<void> CliRunner::connectEnabled(QString key, QString address,
                                            std::shared_ptr<QList<Outcome>> outcomes,
                                            std::shared_ptr<std::exception_ptr> fault) {
    try {
        const std::optional<ConnectIssue> issue = co_await m_bridge.connectWireless(address);
        recordConnect(*outcomes, key, issue);
    } catch (...) {
        if (*fault) {
            reportUnexpected(std::current_exception(), "Connecting over Wi-Fi");
        } else {
            *fault = std::current_exception();
        }
    }
}

void CliRunner::recordConnect(QList<Outcome>& outcomes, const QString& key,
                              std::optional<ConnectIssue> issue) {
    for (Outcome& outcome : outcomes) {
        if (outcome.key == key) {
            outcome.connected = !issue;
            outcome.connectIssue = issue;
        }
    }
}

QString CliRunner::outcomeText(const Outcome& outcome) {
    if (outcome.issue) {
        return issueMessage(texts(), *outcome.issue);
    }
    return outcome.address.value_or(QStringLiteral("enabled, no address"));
}

QString CliRunner::connectText(std::optional<ConnectIssue> issue) {
    if (!issue) {
        return QStringLiteral("connected");
    }
    return texts().text(QString::fromLatin1(connectIssueMessageKey(*issue)));
}

QJsonObject CliRunner::outcomeJson(const Outcome& outcome, bool connecting) {
    QJsonObject result{{QStringLiteral("serial"), outcome.serial},
                       {QStringLiteral("enabled"), !outcome.issue.has_value()},
                       {QStringLiteral("address"), optionalText(outcome.address)},
                       {QStringLiteral("issue"), outcome.issue
                                                     ? QJsonValue(issueName(*outcome.issue))
                                                     : QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("message"), outcomeText(outcome)}};
    if (connecting) {
        addConnectFields(result, outcome.connected.value_or(false), outcome.connectIssue,
                         outcome.connectIssue ? std::optional(connectText(outcome.connectIssue))
                                              : std::nullopt);
    }
    return result;
}

void CliRunner::printOutcomes(const QList<Outcome>& outcomes, bool json, bool connecting) {
    if (!json) {
        for (const Outcome& outcome : outcomes) {
            m_out << terminalSafe(outcome.serial) << '\t' << outcomeText(outcome);
            if (outcome.connected) {
                m_out << '\t' << connectText(outcome.connectIssue);
            }
            m_out << Qt::endl;
        }
        return;
    }
    QJsonArray results;
    for (const Outcome& outcome : outcomes) {
        results.append(outcomeJson(outcome, connecting));
    }
    m_out << QJsonDocument(QJsonObject{{QStringLiteral("results"), results}})
                 .toJson(QJsonDocument::Compact)
          << Qt::endl;
}

} // namespace cordaway::cli
