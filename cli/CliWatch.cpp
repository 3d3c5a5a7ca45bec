// cordaway-cli watch: the automatic mode of the window, polled once a second, until a signal ends
// the command. Each device's line is printed as its work ends, so the output of a long watch
// (a terminal, a pipe, the journal) follows the devices as they come.
#include "CliRunner.h"

#include "IssueMessages.h"
#include "TerminalText.h"

#include "async/FireAndForget.h"

#include <QJsonDocument>
#include <QTimer>

#include <unistd.h>

namespace cordaway::cli {

namespace {

constexpr std::chrono::seconds watchPeriod{1};

} // namespace

QCoro::Task<int> CliRunner::watch(const CliArguments& arguments) {
    WorkQueue switches("Enabling wireless debugging");
    WorkQueue connects("Connecting over Wi-Fi");
    AutomaticMode::Hooks hooks;
    const bool jsonLines = arguments.jsonLines;
    if (jsonLines) {
        hooks.queued = [this](const UsbDevice& device) {
            if (!m_silenced) {
                const QJsonObject waiting{{QStringLiteral("event"), QStringLiteral("queued")},
                                          {QStringLiteral("serial"), device.serial}};
                m_out << QJsonDocument(waiting).toJson(QJsonDocument::Compact) << Qt::endl;
            }
        };
    }
    WorkQueue* const connectQueue = arguments.connect ? &connects : nullptr;
    hooks.enable = [this, jsonLines, connectQueue](UsbDevice device) {
        return watchSwitch(std::move(device), jsonLines, connectQueue);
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
                printError(texts().autoConnectElsewhere());
            } else if (::isatty(STDERR_FILENO)) {
                printError(texts().cliWatching());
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
            printError(issueMessage(texts(), failure.issue));
        }
    }
}

QCoro::Task<EnableOutcome> CliRunner::watchSwitch(UsbDevice device, bool jsonLines,
                                                  WorkQueue* connects) {
    const EnableOutcome enabled = co_await enableOutcome(m_bridge, device);
    Outcome outcome{device.key(), device.serial, enabled.address, enabled.issue, {}, {}};
    if (connects && !enabled.issue && !enabled.address) {
        outcome.connected = false;
        outcome.connectIssue = ConnectIssue::missingAddress;
    }
    if (connects && enabled.address) {
        connects->add([this, outcome, jsonLines] { return watchConnect(outcome, jsonLines); });
    } else {
        printWatched(outcome, jsonLines, connects != nullptr);
    }
    co_return enabled;
}

QCoro::Task<void> CliRunner::watchConnect(Outcome outcome, bool jsonLines) {
    const QString address = *outcome.address;
    const std::optional<ConnectIssue> issue = co_await m_bridge.connectWireless(address);
    outcome.connected = !issue;
    outcome.connectIssue = issue;
    printWatched(outcome, jsonLines, true);
}

void CliRunner::printWatched(const Outcome& outcome, bool jsonLines, bool connecting) {
    if (m_silenced) {
        return;
    }
    if (!jsonLines) {
        printOutcomes({outcome}, false, connecting);
        return;
    }
    QJsonObject line = outcomeJson(outcome, connecting);
    line.insert(QStringLiteral("event"), QStringLiteral("finished"));
    m_out << QJsonDocument(line).toJson(QJsonDocument::Compact) << Qt::endl;
}

} // namespace cordaway::cli
