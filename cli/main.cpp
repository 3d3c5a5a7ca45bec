// cordaway-cli: the bridge from the command line, for scripts and labs with many phones.
#include "CliArguments.h"
#include "CliRunner.h"
#include "IssueMessages.h"

#include "adb/BundledAdb.h"
#include "platform/ExitSignals.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace cordaway;

namespace {

// The shared server is looked for where adb's own clients look: ANDROID_ADB_SERVER_PORT when it
// names a port, 5037 otherwise.
BundledAdbOptions bridgeOptions() {
    BundledAdbOptions options;
    bool valid = false;
    const uint port = qEnvironmentVariable("ANDROID_ADB_SERVER_PORT").toUInt(&valid);
    if (valid && port > 0 && port <= 65535) {
        options.sharedPort = quint16(port);
    }
    return options;
}

QCoro::Task<void> runAndQuit(cli::CliRunner& runner, BundledAdb& adb, cli::CliArguments arguments) {
    const int status = co_await runner.run(arguments);
    // The private server must not outlive the command.
    co_await adb.close();
    QCoreApplication::exit(status);
}

QCoro::Task<void> interrupt(cli::CliRunner& runner, BundledAdb& adb, int signalNumber) {
    runner.silence();
    co_await adb.close();
    QCoreApplication::exit(128 + signalNumber);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cordaway-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORDAWAY_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    const cli::ParsedArguments parsed = cli::parseArguments(app.arguments().mid(1));
    if (!parsed.arguments) {
        err << "cordaway-cli: " << parsed.error << "\n\n" << cli::usage();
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

    BundledAdb adb([]() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
                   bridgeOptions());
    const std::unique_ptr<AppLocalizations> texts = cli::environmentLocalizations();
    cli::CliRunner runner(adb, out, err,
                          [&texts](AdbIssue issue) { return cli::issueMessage(*texts, issue); });
    ExitSignals exitSignals;
    QObject::connect(&exitSignals, &ExitSignals::received, &app,
                     [&](int signalNumber) { interrupt(runner, adb, signalNumber); });
    runAndQuit(runner, adb, arguments);
    return app.exec();
}
