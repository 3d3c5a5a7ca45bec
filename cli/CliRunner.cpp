#include "CliRunner.h"

#include "DeviceTable.h"
#include "IssueMessages.h"
#include "JsonFields.h"

#include "async/BatchRunner.h"
#include "async/FireAndForget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace cordaway::cli {

namespace {

QJsonObject deviceJson(const UsbDevice& device) {
    return {{QStringLiteral("serial"), device.serial},
            {QStringLiteral("model"), optionalJsonText(device.model)},
            {QStringLiteral("busAddress"), device.busAddress},
            {QStringLiteral("transportId"), device.transportId},
            {QStringLiteral("state"), QString::fromLatin1(stateName(device.state))},
            {QStringLiteral("transport"), QStringLiteral("usb")}};
}

// Its serial is its address, as adb names it.
QJsonObject deviceJson(const WirelessDevice& device) {
    return {{QStringLiteral("serial"), device.address},
            {QStringLiteral("model"), optionalJsonText(device.model)},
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

const QString errorPrefix = QStringLiteral("cordaway-cli: ");

} // namespace

CliRunner::CliRunner(AdbBridge& bridge, QTextStream& out, QTextStream& err, LazyTexts& texts,
                     Terminals terminals)
    : m_bridge(bridge)
    , m_out(out)
    , m_err(err)
    , m_texts(texts)
    , m_terminals(terminals)
    , m_progress(err, terminals.err) {}

void CliRunner::silence() {
    m_progress.clear();
    m_silenced = true;
    // A watch waits for its next listing: it ends now.
    m_stopped.notify();
}

QCoro::Task<int> CliRunner::run(CliArguments arguments) {
    try {
        switch (arguments.command) {
        case CliArguments::Command::list:
            co_return co_await list(arguments.format, arguments.startsServer);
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
        printError(issueMessage(m_texts.get(), failure.issue));
    } catch (const std::exception& fault) {
        // Not an expected failure, but the command still ends and says why.
        printError(QString::fromLocal8Bit(fault.what()));
    }
    co_return 2;
}

void CliRunner::printError(const QString& message) {
    if (!m_silenced) {
        m_progress.clear();
        m_err << errorPrefix << message << Qt::endl;
    }
}

// Given no adb to start a server with, the bridge lists the USB devices of a standard server
// that runs and lists some; without one, the private server it would start is missing.
QCoro::Task<Inventory> CliRunner::runningServerInventory() {
    std::optional<AdbFailure> failure;
    try {
        co_return co_await m_bridge.inventory();
    } catch (const AdbFailure& caught) {
        failure = caught;
    }
    if (failure->issue != AdbIssue::missingAdb) {
        throw *failure;
    }
    co_return Inventory{};
}

QCoro::Task<int> CliRunner::list(OutputFormat format, bool startsServer) {
    Inventory inventory;
    if (startsServer) {
        inventory = co_await m_bridge.inventory();
    } else {
        inventory = co_await runningServerInventory();
    }
    const QList<WirelessDevice> wireless = co_await m_bridge.wirelessDevices();
    if (m_silenced) {
        co_return 2;
    }
    if (format == OutputFormat::json) {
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
    const QStringList lines = m_terminals.out ? alignedListing(m_texts.get(), inventory, wireless)
                                              : tabSeparatedListing(inventory, wireless);
    for (const QString& line : lines) {
        m_out << line << '\n';
    }
    if (inventory.permissionIssue) {
        m_out << issueMessage(m_texts.get(), AdbIssue::usbAccess) << '\n';
    }
    m_out.flush();
    co_return 0;
}

// The results in listing order, then the serials not listed; only ready devices get a job.
void CliRunner::requestResults(EnableRun& run, const CliArguments& arguments,
                               const Inventory& inventory) const {
    for (const UsbDevice& device : inventory.devices) {
        const bool requested = arguments.all ? device.state == UsbState::ready
                                             : arguments.targets.contains(device.serial);
        if (!requested) {
            continue;
        }
        EnableResult result;
        result.serial = device.serial;
        result.issue = stateIssue(device.state);
        if (!result.issue) {
            run.jobs.append({device, run.results.size()});
        }
        run.results.append(result);
    }
    for (const QString& serial : arguments.targets) {
        const bool listed = std::any_of(inventory.devices.begin(), inventory.devices.end(),
                                        [&](const UsbDevice& d) { return d.serial == serial; });
        if (!listed) {
            EnableResult result;
            result.serial = serial;
            // Without USB access a device may be attached and still unlisted.
            if (inventory.permissionIssue) {
                result.issue = AdbIssue::usbAccess;
            } else {
                result.notFound = true;
            }
            run.results.append(result);
        }
    }
}

// Switches and connects run in queues of their own, four at a time each, so a connect that is
// slow or refused never holds up a switch; the command ends once both queues are done. Each
// device's row is printed as soon as its work ends, those with none to do first.
QCoro::Task<int> CliRunner::enable(const CliArguments& arguments) {
    const Inventory inventory = co_await m_bridge.inventory();
    WorkQueue connectQueue("Connecting over Wi-Fi");
    const auto run = std::make_shared<EnableRun>(ResultPrinter(m_out, arguments.format, m_progress),
                                                 arguments.connect, connectQueue);
    requestResults(*run, arguments, inventory);
    if (run->results.isEmpty() && arguments.format == OutputFormat::text) {
        printError(m_texts.get().emptyHelp());
        co_return 1;
    }
    for (qsizetype index = 0; index < run->results.size(); ++index) {
        if (!run->results[index].enabled()) {
            enableEnded(*run, index);
        }
    }
    showEnableProgress(*run);
    BatchWork work;
    work.item = [this, run](qsizetype job) { return enableOne(run, job); };
    work.context = "Enabling wireless debugging";
    std::exception_ptr fault;
    try {
        co_await runBatch(run->jobs.size(), work);
    } catch (...) {
        fault = std::current_exception();
    }
    co_await connectQueue.idle();
    if (run->connectFault) {
        if (fault) {
            reportUnexpected(run->connectFault, "Connecting over Wi-Fi");
        } else {
            fault = run->connectFault;
        }
    }
    m_progress.clear();
    if (fault) {
        std::rethrow_exception(fault);
    }
    if (m_silenced) {
        co_return 2;
    }
    run->printer.finish();
    const bool allDone =
        !run->results.isEmpty() &&
        std::all_of(run->results.begin(), run->results.end(), [&](const EnableResult& result) {
            return result.succeeded(arguments.connect);
        });
    co_return allDone ? 0 : 1;
}

QCoro::Task<void> CliRunner::enableOne(std::shared_ptr<EnableRun> run, qsizetype job) {
    const qsizetype index = run->jobs.at(job).result;
    const EnableOutcome enabled = co_await enableOutcome(m_bridge, run->jobs.at(job).device);
    EnableResult& result = run->results[index];
    result.address = enabled.address;
    result.issue = enabled.issue;
    if (!enabled.issue) {
        ++run->switched;
    }
    if (!run->connecting || enabled.issue) {
        enableEnded(*run, index);
        co_return;
    }
    if (!enabled.address) {
        result.connected = false;
        result.connectIssue = ConnectIssue::missingAddress;
        enableEnded(*run, index);
        co_return;
    }
    run->connectQueue.add([this, run, index] { return connectEnabled(run, index); });
    showEnableProgress(*run);
}

// An error other than an expected failure ends the command once both queues are done.
QCoro::Task<void> CliRunner::connectEnabled(std::shared_ptr<EnableRun> run, qsizetype index) {
    try {
        const std::optional<ConnectIssue> issue =
            co_await m_bridge.connectWireless(*run->results.at(index).address);
        EnableResult& result = run->results[index];
        result.connected = !issue;
        result.connectIssue = issue;
        if (!issue) {
            ++run->connected;
        }
        enableEnded(*run, index);
    } catch (...) {
        if (run->connectFault) {
            reportUnexpected(std::current_exception(), "Connecting over Wi-Fi");
        } else {
            run->connectFault = std::current_exception();
        }
    }
}

void CliRunner::enableEnded(EnableRun& run, qsizetype index) {
    if (m_silenced) {
        return;
    }
    const EnableResult& result = run.results.at(index);
    run.printer.print(index, enableCells(m_texts.get(), result),
                      enableJson(m_texts.get(), result, run.connecting));
    showEnableProgress(run);
}

void CliRunner::showEnableProgress(const EnableRun& run) {
    if (m_silenced || run.jobs.isEmpty()) {
        return;
    }
    const AppLocalizations& texts = m_texts.get();
    QString text = texts.cliProgress(run.switched, int(run.jobs.size()));
    if (run.connecting) {
        text += QStringLiteral(", ") + texts.cliProgressConnected(run.connected, run.switched);
    }
    m_progress.show(text);
}

} // namespace cordaway::cli
