// cordaway-cli: the bridge from the command line, for scripts and labs with many phones.
#include "CliArguments.h"
#include "CliRunner.h"
#include "IssueMessages.h"

#include "adb/BundledAdb.h"
#include "async/ExitSignals.h"
#include "async/FireAndForget.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <chrono>
#include <optional>

#include <unistd.h>

using namespace cordaway;

namespace {

constexpr std::chrono::milliseconds noStartLimit{1000};

// Ends the process once, after the bridge has closed (its private server stopped in order:
// SIGTERM, up to a second, then SIGKILL), whether the command finished or a signal came first.
// A signal decides the status: 128 + its number, as shells report a process a signal ended.
class CommandEnd {
public:
    CommandEnd(BundledAdb& adb, cli::CliRunner& runner, QTextStream& err)
        : m_adb(adb)
        , m_runner(runner)
        , m_err(err) {}

    void commandFinished(int status) {
        m_status = status;
        finish();
    }

    // The command ran out of its time: it ends as one whose devices could not be listed.
    void timedOut(const QString& message) {
        if (m_finishing) {
            return;
        }
        m_runner.silence();
        m_err << "cordaway-cli: " << message << Qt::endl;
        finish();
    }

    void signalled(int signalNumber) {
        m_runner.silence();
        if (!m_signalStatus) {
            m_signalStatus = 128 + signalNumber;
        }
        finish();
    }

private:
    void finish() {
        if (!m_finishing) {
            m_finishing = true;
            fireAndForget(closeThenExit(), "Closing the bridge");
        }
    }

    QCoro::Task<void> closeThenExit() {
        try {
            co_await m_adb.close();
        } catch (const std::exception& fault) {
            m_err << "cordaway-cli: " << fault.what() << Qt::endl;
            m_status = 2;
        }
        QCoreApplication::exit(m_signalStatus.value_or(m_status));
    }

    BundledAdb& m_adb;
    cli::CliRunner& m_runner;
    QTextStream& m_err;
    int m_status = 2;
    std::optional<int> m_signalStatus;
    bool m_finishing = false;
};

QCoro::Task<void> runCommand(cli::CliRunner& runner, CommandEnd& end, cli::CliArguments arguments) {
    const int status = co_await runner.run(arguments);
    end.commandFinished(status);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cordaway-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORDAWAY_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    cli::LazyTexts texts(cli::environmentLocalizations);
    const cli::ParsedArguments parsed = cli::parseArguments(app.arguments().mid(1), texts);
    if (!parsed.arguments) {
        // As coreutils do: what is wrong, and where to read more, not the whole usage.
        err << "cordaway-cli: " << parsed.error << '\n'
            << texts.get().cliUsageHint(QStringLiteral("cordaway-cli --help")) << Qt::endl;
        return 2;
    }
    const cli::CliArguments& arguments = *parsed.arguments;
    if (arguments.command == cli::CliArguments::Command::help) {
        out << cli::usage();
        return 0;
    }
    if (arguments.command == cli::CliArguments::Command::version) {
        out << "cordaway-cli " << CORDAWAY_VERSION << Qt::endl;
        return 0;
    }

    // adb refuses to run with a port it cannot read, and so does the command: any other port
    // would be a server the user's tools do not see.
    const StandardServerPort standard = standardServerPort();
    if (!standard.port) {
        err << "cordaway-cli: " << invalidStandardServerPortMessage(standard.value) << Qt::endl;
        return 2;
    }
    BundledAdbOptions options;
    options.sharedPort = *standard.port;
    if (!arguments.startsServer) {
        // No adb to start a server with: nothing can exist under /dev/null.
        options.executable = QStringLiteral("/dev/null/adb");
    }
    BundledAdb adb([]() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
                   options);
    const cli::Terminals terminals{isatty(STDOUT_FILENO) == 1, isatty(STDERR_FILENO) == 1};
    cli::CliRunner runner(adb, out, err, texts, terminals);
    CommandEnd end(adb, runner, err);
    ExitSignals exitSignals;
    QObject::connect(&exitSignals, &ExitSignals::received, &app,
                     [&end](int signalNumber) { end.signalled(signalNumber); });
    if (!arguments.startsServer) {
        // A shell completes from this listing: it never waits long for a server.
        QTimer::singleShot(noStartLimit, &app, [&end, &texts] {
            end.timedOut(cli::issueMessage(texts.get(), AdbIssue::timedOut));
        });
    }
    fireAndForget(runCommand(runner, end, arguments), "Running the command");
    return app.exec();
}
