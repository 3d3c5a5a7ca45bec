#pragma once

#include "CliArguments.h"

#include "adb/AdbBridge.h"
#include "adb/AdbIssue.h"
#include "adb/AutomaticMode.h"
#include "adb/ConnectIssue.h"
#include "async/Wakeup.h"
#include "async/WorkQueue.h"
#include "l10n/AppLocalizations.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QTextStream>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace cordaway::cli {

// Runs one command against the bridge and prints its outcome.
class CliRunner {
public:
    // The texts are loaded when a message is first printed: a listing in JSON needs none.
    using TextsLoader = std::function<std::unique_ptr<AppLocalizations>()>;

    CliRunner(AdbBridge& bridge, QTextStream& out, QTextStream& err, TextsLoader loadTexts);

    // The process exit status. Every failure ends the command: an expected one with its reason,
    // any other with a one-line message, both with status 2.
    QCoro::Task<int> run(CliArguments arguments);

    // Once set, nothing more is printed: the bridge is being closed under a running command.
    void silence() {
        m_silenced = true;
        m_stopped.notify();
    }

private:
    // In listing order; a serial that is not listed has no key.
    struct Outcome {
        QString key;
        QString serial;
        std::optional<QString> address;
        std::optional<AdbIssue> issue;
        // Set when a connection over Wi-Fi was tried after the switch.
        std::optional<bool> connected;
        std::optional<ConnectIssue> connectIssue;
    };
    // One address of a connect or disconnect command.
    struct AddressOutcome {
        QString address;
        bool done = false;
        std::optional<ConnectIssue> connectIssue;
        std::optional<AdbIssue> issue;
        // A disconnect the server had no connection for.
        bool notConnected = false;
    };

    QCoro::Task<int> list(bool json);
    // What a switch hands on to the connect queue; none for enable --no-connect.
    struct ConnectLane {
        WorkQueue& queue;
        // The first error other than an expected failure that a connect met.
        std::shared_ptr<std::exception_ptr> fault;
    };

    QCoro::Task<int> enable(const CliArguments& arguments);
    QCoro::Task<void> enableOne(std::shared_ptr<const QList<UsbDevice>> devices, qsizetype index,
                                std::optional<ConnectLane> connects,
                                std::shared_ptr<QList<Outcome>> outcomes);
    QCoro::Task<void> connectEnabled(QString key, QString address,
                                     std::shared_ptr<QList<Outcome>> outcomes,
                                     std::shared_ptr<std::exception_ptr> fault);
    static void recordConnect(QList<Outcome>& outcomes, const QString& key,
                              std::optional<ConnectIssue> issue);
    // watch, in CliWatch.cpp: the automatic mode until a signal silences the runner.
    QCoro::Task<int> watch(const CliArguments& arguments);
    QCoro::Task<void> watchListing(AutomaticMode& mode, std::optional<AdbIssue>& lastIssue);
    QCoro::Task<EnableOutcome> watchSwitch(UsbDevice device, bool jsonLines, WorkQueue* connects);
    QCoro::Task<void> watchConnect(Outcome outcome, bool jsonLines);
    void printWatched(const Outcome& outcome, bool jsonLines, bool connecting);
    QCoro::Task<int> connect(const CliArguments& arguments);
    QCoro::Task<int> disconnect(const CliArguments& arguments);
    QCoro::Task<void> connectOne(std::shared_ptr<QList<AddressOutcome>> outcomes, qsizetype index);
    QCoro::Task<void> disconnectOne(std::shared_ptr<QList<AddressOutcome>> outcomes,
                                    qsizetype index);
    QCoro::Task<int> runForAddresses(QStringList addresses, bool connecting, bool json);
    QList<Outcome> requestedOutcomes(const CliArguments& arguments, const Inventory& inventory,
                                     QList<UsbDevice>& toEnable) const;
    void printOutcomes(const QList<Outcome>& outcomes, bool json, bool connecting);
    QJsonObject outcomeJson(const Outcome& outcome, bool connecting);
    QString outcomeText(const Outcome& outcome);
    QString connectText(std::optional<ConnectIssue> issue);
    static void addConnectFields(QJsonObject& result, bool connected,
                                 std::optional<ConnectIssue> issue,
                                 const std::optional<QString>& message);
    void printAddressOutcomes(const QList<AddressOutcome>& outcomes, bool connecting, bool json);
    void printError(const QString& message);
    const AppLocalizations& texts();

    AdbBridge& m_bridge;
    QTextStream& m_out;
    QTextStream& m_err;
    TextsLoader m_loadTexts;
    std::unique_ptr<AppLocalizations> m_texts;
    bool m_silenced = false;
    // Notified by silence(), so that a watch ends.
    Wakeup m_stopped;
};

} // namespace cordaway::cli
