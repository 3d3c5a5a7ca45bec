#pragma once

#include "CliArguments.h"

#include "adb/AdbBridge.h"
#include "adb/AdbIssue.h"
#include "l10n/AppLocalizations.h"

#include <QCoroTask>
#include <QTextStream>

#include <functional>
#include <memory>
#include <optional>

namespace cordaway::cli {

// Runs one list or enable command against the bridge and prints its outcome.
class CliRunner {
public:
    // The texts are loaded when a message is first printed: a listing in JSON needs none.
    using TextsLoader = std::function<std::unique_ptr<AppLocalizations>()>;

    CliRunner(AdbBridge& bridge, QTextStream& out, QTextStream& err, TextsLoader loadTexts);

    // The process exit status. Every failure ends the command: an expected one with its reason,
    // any other with a one-line message, both with status 2.
    QCoro::Task<int> run(CliArguments arguments);

    // Once set, nothing more is printed: the bridge is being closed under a running command.
    void silence() { m_silenced = true; }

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
    QCoro::Task<void> enableOne(std::shared_ptr<const QList<UsbDevice>> devices, qsizetype index,
                                std::shared_ptr<QList<Outcome>> outcomes);
    QList<Outcome> requestedOutcomes(const CliArguments& arguments, const Inventory& inventory,
                                     QList<UsbDevice>& toEnable) const;
    void printOutcomes(const QList<Outcome>& outcomes, bool json);
    QString outcomeText(const Outcome& outcome);
    void printError(const QString& message);
    const AppLocalizations& texts();

    AdbBridge& m_bridge;
    QTextStream& m_out;
    QTextStream& m_err;
    TextsLoader m_loadTexts;
    std::unique_ptr<AppLocalizations> m_texts;
    bool m_silenced = false;
};

} // namespace cordaway::cli
