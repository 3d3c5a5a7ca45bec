// The connect and disconnect commands: one row per address, four addresses at a time, each
// printed as soon as its address is done.
#include "CliRunner.h"

#include "async/BatchRunner.h"

namespace cordaway::cli {

QCoro::Task<int> CliRunner::connect(const CliArguments& arguments) {
    co_return co_await runForAddresses(arguments.targets, true, arguments.format);
}

QCoro::Task<int> CliRunner::disconnect(const CliArguments& arguments) {
    QStringList addresses = arguments.targets;
    if (arguments.all) {
        const QList<WirelessDevice> connected = co_await m_bridge.wirelessDevices();
        for (const WirelessDevice& device : connected) {
            addresses.append(device.address);
        }
    }
    co_return co_await runForAddresses(addresses, false, arguments.format);
}

QCoro::Task<int> CliRunner::runForAddresses(QStringList addresses, bool connecting,
                                            OutputFormat format) {
    const auto run =
        std::make_shared<AddressRun>(ResultPrinter(m_out, format, m_progress), connecting);
    for (const QString& address : addresses) {
        AddressResult result;
        result.address = address;
        run->results.append(result);
    }
    BatchWork work;
    work.item = [this, run](qsizetype index) {
        return run->connecting ? connectOne(run, index) : disconnectOne(run, index);
    };
    work.context = connecting ? "Connecting over Wi-Fi" : "Disconnecting";
    if (!run->results.isEmpty() && !m_silenced) {
        m_progress.show(m_texts.get().batchProgress(0, int(run->results.size())));
    }
    co_await runBatch(run->results.size(), work);
    m_progress.clear();
    if (m_silenced) {
        co_return 2;
    }
    run->printer.finish();
    const bool allDone = std::all_of(run->results.begin(), run->results.end(),
                                     [](const AddressResult& result) { return result.done; });
    co_return allDone ? 0 : 1;
}

QCoro::Task<void> CliRunner::connectOne(std::shared_ptr<AddressRun> run, qsizetype index) {
    const std::optional<ConnectIssue> issue =
        co_await m_bridge.connectWireless(run->results.at(index).address);
    run->results[index].connectIssue = issue;
    run->results[index].done = !issue;
    addressEnded(*run, index);
}

QCoro::Task<void> CliRunner::disconnectOne(std::shared_ptr<AddressRun> run, qsizetype index) {
    AddressResult& result = run->results[index];
    try {
        const DisconnectOutcome outcome = co_await m_bridge.disconnectWireless(result.address);
        result.done = outcome == DisconnectOutcome::disconnected;
        result.notConnected = outcome == DisconnectOutcome::notConnected;
    } catch (const AdbFailure& failure) {
        result.issue = failure.issue;
    }
    addressEnded(*run, index);
}

void CliRunner::addressEnded(AddressRun& run, qsizetype index) {
    ++run.finished;
    if (m_silenced) {
        return;
    }
    const AppLocalizations& texts = m_texts.get();
    const AddressResult& result = run.results.at(index);
    run.printer.print(index, addressCells(texts, result, run.connecting),
                      addressJson(texts, result, run.connecting));
    m_progress.show(texts.batchProgress(run.finished, int(run.results.size())));
}

} // namespace cordaway::cli
