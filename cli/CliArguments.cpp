#include "CliArguments.h"

#include "adb/NetworkAddress.h"

namespace cordaway::cli {

namespace {

using Command = CliArguments::Command;

ParsedArguments failure(const QString& message) {
    return {std::nullopt, message};
}

bool takesAll(Command command) {
    return command == Command::enable || command == Command::disconnect;
}

bool takesTargets(Command command) {
    return command == Command::enable || command == Command::connect ||
           command == Command::disconnect;
}

QString missingTargets(Command command) {
    switch (command) {
    case Command::enable:
        return QStringLiteral("enable needs --all or at least one serial number");
    case Command::disconnect:
        return QStringLiteral("disconnect needs --all or at least one address");
    default:
        return QStringLiteral("connect needs at least one address");
    }
}

std::optional<QString> parseTarget(Command command, const QString& argument, QString& error) {
    if (command == Command::enable) {
        return argument;
    }
    const std::optional<QString> address = networkAddress(argument);
    if (!address) {
        error = QStringLiteral("not an address: '%1' (give IP or host, and a port if not 5555; "
                               "an IPv6 address with a port in brackets: [fe80::1]:5555)")
                    .arg(argument);
    }
    return address;
}

ParsedArguments parseOptions(CliArguments parsed, const QStringList& rest) {
    bool optionsEnded = false;
    for (const QString& argument : rest) {
        const bool option = !optionsEnded && argument.startsWith(u'-');
        if (option && argument == u"--") {
            optionsEnded = true;
        } else if (!option && takesTargets(parsed.command)) {
            QString error;
            const std::optional<QString> target = parseTarget(parsed.command, argument, error);
            if (!target) {
                return failure(error);
            }
            parsed.targets.append(*target);
        } else if (!option) {
            return failure(QStringLiteral("unexpected argument '%1'").arg(argument));
        } else if (argument == u"--json-lines" && parsed.command == Command::watch) {
            parsed.jsonLines = true;
        } else if (argument == u"--json" && parsed.command != Command::watch) {
            parsed.json = true;
        } else if (argument == u"--all" && takesAll(parsed.command)) {
            parsed.all = true;
        } else if (argument == u"--no-connect" &&
                   (parsed.command == Command::enable || parsed.command == Command::watch)) {
            parsed.connect = false;
        } else {
            return failure(QStringLiteral("unknown option '%1'").arg(argument));
        }
    }
    if (takesTargets(parsed.command)) {
        if (parsed.all && !parsed.targets.isEmpty()) {
            return failure(QStringLiteral("give either --all or %1, not both")
                               .arg(parsed.command == Command::enable
                                        ? QStringLiteral("serial numbers")
                                        : QStringLiteral("addresses")));
        }
        if (!parsed.all && parsed.targets.isEmpty()) {
            return failure(missingTargets(parsed.command));
        }
    }
    return {parsed, {}};
}

std::optional<Command> commandNamed(const QString& name) {
    if (name == u"list") {
        return Command::list;
    }
    if (name == u"enable") {
        return Command::enable;
    }
    if (name == u"connect") {
        return Command::connect;
    }
    if (name == u"disconnect") {
        return Command::disconnect;
    }
    if (name == u"watch") {
        return Command::watch;
    }
    return std::nullopt;
}

} // namespace

ParsedArguments parseArguments(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        return failure(QStringLiteral("missing command"));
    }
    const QString& first = arguments.first();
    CliArguments parsed;
    if (first == u"--help" || first == u"-h" || first == u"help") {
        return arguments.size() == 1 ? ParsedArguments{parsed, {}}
                                     : failure(QStringLiteral("--help takes no arguments"));
    }
    if (first == u"--version") {
        parsed.command = Command::version;
        return arguments.size() == 1 ? ParsedArguments{parsed, {}}
                                     : failure(QStringLiteral("--version takes no arguments"));
    }
    const std::optional<Command> command = commandNamed(first);
    if (!command) {
        return failure(QStringLiteral("unknown command '%1'").arg(first));
    }
    parsed.command = *command;
    return parseOptions(parsed, arguments.mid(1));
}

QString usage() {
    return QStringLiteral(
        "Usage:\n"
        "  cordaway-cli list [--json]\n"
        "      List the Android devices attached over USB, then those the standard adb server\n"
        "      has connected over Wi-Fi (marked wifi).\n"
        "  cordaway-cli enable (--all | SERIAL...) [--no-connect] [--json]\n"
        "      Switch ready devices to wireless debugging on port 5555, at most four at a time,\n"
        "      print the address of each, and connect this computer to it over Wi-Fi (skipped\n"
        "      with --no-connect).\n"
        "  cordaway-cli connect ADDRESS... [--json]\n"
        "      Connect this computer to devices over Wi-Fi (ADDRESS is IP or IP:PORT, [IPv6]:PORT\n"
        "      or IPv6; the port is 5555 when none is given).\n"
        "  cordaway-cli disconnect (--all | ADDRESS...) [--json]\n"
        "      End Wi-Fi connections.\n"
        "  cordaway-cli watch [--no-connect] [--json-lines]\n"
        "      Until stopped (Ctrl+C, SIGTERM or SIGHUP), switch every device that becomes ready\n"
        "      and connect to it, as enable does, printing a line for each as its work ends\n"
        "      (--json-lines: one JSON object a line, also when a device waits its turn). One\n"
        "      watch or window runs this mode per user; another waits until it is free.\n"
        "  cordaway-cli --help | --version\n"
        "      After --, every argument is a serial number or an address, even one starting\n"
        "      with '-'.\n"
        "\n"
        "Connections are made on the standard adb server (ANDROID_ADB_SERVER_PORT, else 5037),\n"
        "where adb and other tools see them; when none runs, one is started and left running.\n"
        "\n"
        "Exit status: 0 when every requested device was enabled and connected, or connected or\n"
        "disconnected; 1 when any failed; 2 for a usage error or when the devices could not be\n"
        "listed.\n");
}

} // namespace cordaway::cli
