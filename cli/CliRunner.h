#pragma once

#include "CliArguments.h"

#include "adb/AdbBridge.h"
#include "adb/AdbIssue.h"

#include <QCoroTask>
#include <QTextStream>

#include <functional>
#include <optional>

namespace cordaway::cli {

// Runs one list or enable command against the bridge and prints its outcome.
class CliRunner {
public:
    using IssueMessage = std::function<QString(AdbIssue)>;

    CliRunner(AdbBridge& bridge, QTextStream& out, QTextStream& err, IssueMessage issueMessage);

    // The process exit status.
    QCoro::Task<int> run(CliArguments arguments);

    // Once set, nothing more is printed: the bridge is being closed under a running command.
    void silence() { m_silenced = true; }

    static constexpr int parallelRequests = 4;

private:
    // In listing order; a serial that is not listed has no key.
    struct Outcome {
        QString key;
        QString serial;
        std::optional<QString> address;
        std::optional<AdbIssue> issue;
    };

    QCoro::Task<int> list(bool json);
    QCoro::Task<int> enable(const CliArguments& arguments);
    QCoro::Task<void> enableWorker(QList<UsbDevice>& queue, QList<Outcome>& outcomes);
    QList<Outcome> requestedOutcomes(const CliArguments& arguments, const Inventory& inventory,
                                     QList<UsbDevice>& toEnable) const;
    void printOutcomes(const QList<Outcome>& outcomes, bool json);
    QString outcomeText(const Outcome& outcome) const;

    AdbBridge& m_bridge;
    QTextStream& m_out;
    QTextStream& m_err;
    IssueMessage m_issueMessage;
    bool m_silenced = false;
};

} // namespace cordaway::cli
