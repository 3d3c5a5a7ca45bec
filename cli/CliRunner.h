#pragma once

#include "AddressResult.h"
#include "CliArguments.h"
#include "EnableResult.h"
#include "LazyTexts.h"
#include "ProgressLine.h"
#include "ResultPrinter.h"

#include "adb/AdbBridge.h"
#include "adb/AutomaticMode.h"
#include "async/Wakeup.h"
#include "async/WorkQueue.h"

#include <QCoroTask>
#include <QTextStream>

#include <exception>
#include <memory>

namespace cordaway::cli {

// Which of the output streams a person reads on a terminal.
struct Terminals {
    bool out = false;
    bool err = false;
};

// Runs one command against the bridge and prints its outcome.
class CliRunner {
public:
    CliRunner(AdbBridge& bridge, QTextStream& out, QTextStream& err, LazyTexts& texts,
              Terminals terminals = {});

    // The process exit status. Every failure ends the command: an expected one with its reason,
    // any other with a one-line message, both with status 2.
    QCoro::Task<int> run(CliArguments arguments);

    // Once set, nothing more is printed: the bridge is being closed under a running command.
    void silence();

private:
    // One device of an enable command that is switched, and its place among the results.
    struct EnableJob {
        UsbDevice device;
        qsizetype result = 0;
    };
    // What the switches and the connects after them share while an enable command runs.
    struct EnableRun {
        EnableRun(ResultPrinter printer, bool connecting, WorkQueue& connectQueue)
            : printer(std::move(printer))
            , connecting(connecting)
            , connectQueue(connectQueue) {}

        QList<EnableResult> results;
        QList<EnableJob> jobs;
        ResultPrinter printer;
        bool connecting;
        int switched = 0;
        int connected = 0;
        WorkQueue& connectQueue;
        // The first error other than an expected failure that a connect met.
        std::exception_ptr connectFault;
    };
    // The same for a connect or disconnect command.
    struct AddressRun {
        AddressRun(ResultPrinter printer, bool connecting)
            : printer(std::move(printer))
            , connecting(connecting) {}

        QList<AddressResult> results;
        ResultPrinter printer;
        bool connecting;
        int finished = 0;
    };

    QCoro::Task<int> list(OutputFormat format, bool startsServer);
    QCoro::Task<Inventory> runningServerInventory();
    QCoro::Task<int> enable(const CliArguments& arguments);
    QCoro::Task<void> enableOne(std::shared_ptr<EnableRun> run, qsizetype job);
    QCoro::Task<void> connectEnabled(std::shared_ptr<EnableRun> run, qsizetype result);
    void enableEnded(EnableRun& run, qsizetype result);
    void showEnableProgress(const EnableRun& run);
    void requestResults(EnableRun& run, const CliArguments& arguments,
                        const Inventory& inventory) const;

    QCoro::Task<int> connect(const CliArguments& arguments);
    QCoro::Task<int> disconnect(const CliArguments& arguments);
    QCoro::Task<int> runForAddresses(QStringList addresses, bool connecting, OutputFormat format);
    QCoro::Task<void> connectOne(std::shared_ptr<AddressRun> run, qsizetype index);
    QCoro::Task<void> disconnectOne(std::shared_ptr<AddressRun> run, qsizetype index);
    void addressEnded(AddressRun& run, qsizetype index);
    // watch, in CliWatch.cpp: the automatic mode until a signal silences the runner.
    QCoro::Task<int> watch(const CliArguments& arguments);
    QCoro::Task<void> watchListing(AutomaticMode& mode, std::optional<AdbIssue>& lastIssue);
    QCoro::Task<EnableOutcome> watchSwitch(UsbDevice device, ResultPrinter& printer,
                                           WorkQueue* connects);
    QCoro::Task<void> watchConnect(EnableResult result, ResultPrinter& printer);
    void printWatched(const EnableResult& result, ResultPrinter& printer, bool connecting);

    void printError(const QString& message);

    AdbBridge& m_bridge;
    QTextStream& m_out;
    QTextStream& m_err;
    LazyTexts& m_texts;
    Terminals m_terminals;
    ProgressLine m_progress;
    bool m_silenced = false;
    // Notified by silence(), so that a watch ends.
    Wakeup m_stopped;
};

} // namespace cordaway::cli
