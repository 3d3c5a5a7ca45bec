// cordaway-cli watch: the automatic mode of the window, polled once a second, until a signal ends
// the command. Each device's line is printed as its work ends, so the output of a long watch
// (a terminal, a pipe, the journal) follows the devices as they come.
#include "CliRunner.h"

#include "IssueMessages.h"

#include "async/FireAndForget.h"

#include <QJsonDocument>
#include <QTimer>

namespace cordaway::cli {

namespace {

constexpr std::chrono::seconds watchPeriod{1};

} // namespace

QCoro::Task<int> CliRunner::watch(const CliArguments& arguments) {
    WorkQueue switches("Enabling wireless debugging");
    WorkQueue connects("Connecting over Wi-Fi");
    // Rows and JSON lines only: a watch has no end to print a document at.
    ResultPrinter printer(m_out, arguments.format, m_progress);
    AutomaticMode::Hooks hooks;
    if (arguments.format == OutputFormat::jsonLines) {
        hooks.queued = [this](const UsbDevice& device) {
            if (!m_silenced) {
                const QJsonObject waiting{{QStringLiteral("event"), QStringLiteral("queued")},
                                          {QStringLiteral("serial"), device.serial}};
                m_out << QJsonDocument(waiting).toJson(QJsonDocument::Compact) << Qt::endl;
            }
        };
    }
    WorkQueue* const connectQueue = arguments.connect ? &connects : nullptr;
    hooks.enable = [this, &printer, connectQueue](UsbDevice device) {
        return watchSwitch(std::move(device), printer, connectQueue);
    };
    AutomaticMode mode(switches, hooks);
    mode.setWanted(true);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [this] { m_stopped.notify(); });
    tick.start(watchPeriod);
    std::optional<AutomaticMode::State> shown;
    std::optional<AdbIssue> lastIssue;
    while (!m_silenced) {
        co_await watchListing(mode, lastIssue);
        const AutomaticMode::State state = mode.state();
        if (state != shown && !m_silenced) {
            shown = state;
            // A terminal is told how to stop; a pipe or the journal gets the device lines alone.
            if (state == AutomaticMode::State::elsewhere) {
                printError(m_texts.get().autoConnectElsewhere());
            } else if (m_terminals.err) {
                printError(m_texts.get().cliWatching());
            }
        }
        if (!m_silenced) {
            co_await m_stopped.next();
        }
    }
    mode.setWanted(false);
    co_await switches.idle();
    co_await connects.idle();
    co_return 0;
}

// A listing that fails says why once, not at every second, until one succeeds again.
QCoro::Task<void> CliRunner::watchListing(AutomaticMode& mode, std::optional<AdbIssue>& lastIssue) {
    try {
        const Inventory inventory = co_await m_bridge.inventory();
        const QList<WirelessDevice> wireless = co_await m_bridge.wirelessDevices();
        lastIssue.reset();
        mode.applyWireless(wireless);
        mode.applyUsb(inventory.devices);
    } catch (const AdbFailure& failure) {
        if (failure.issue != lastIssue) {
            lastIssue = failure.issue;
            printError(issueMessage(m_texts.get(), failure.issue));
        }
    }
}

QCoro::Task<EnableOutcome> CliRunner::watchSwitch(UsbDevice device, ResultPrinter& printer,
                                                  WorkQueue* connects) {
    const EnableOutcome enabled = co_await enableOutcome(m_bridge, device);
    EnableResult result{device.serial, false, enabled.issue, enabled.address, {}, {}};
    if (connects && !enabled.issue && !enabled.address) {
        result.connected = false;
        result.connectIssue = ConnectIssue::missingAddress;
    }
    if (connects && enabled.address) {
        connects->add([this, result, &printer] { return watchConnect(result, printer); });
    } else {
        printWatched(result, printer, connects != nullptr);
    }
    co_return enabled;
}

QCoro::Task<void> CliRunner::watchConnect(EnableResult result, ResultPrinter& printer) {
    const std::optional<ConnectIssue> issue = co_await m_bridge.connectWireless(*result.address);
    result.connected = !issue;
    result.connectIssue = issue;
    printWatched(result, printer, true);
}

// The columns and fields of enable, one row or line per device as its work ends.
void CliRunner::printWatched(const EnableResult& result, ResultPrinter& printer, bool connecting) {
    if (m_silenced) {
        return;
    }
    QJsonObject line = enableJson(m_texts.get(), result, connecting);
    line.insert(QStringLiteral("event"), QStringLiteral("finished"));
    printer.print(0, enableCells(m_texts.get(), result), line);
}

} // namespace cordaway::cli
