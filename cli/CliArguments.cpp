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

QString missingTargets(Command command, const AppLocalizations& texts) {
    switch (command) {
    case Command::enable:
        return texts.cliEnableNeedsTarget();
    case Command::disconnect:
        return texts.cliDisconnectNeedsTarget();
    default:
        return texts.cliConnectNeedsAddress();
    }
}

std::optional<QString> parseTarget(Command command, const QString& argument) {
    if (command == Command::enable) {
        return argument;
    }
    return networkAddress(argument);
}

// watch never ends by itself, so it has no document to print at the end: lines only.
std::optional<OutputFormat> formatNamed(const QString& option, Command command) {
    if (option == u"--json" && command != Command::watch) {
        return OutputFormat::json;
    }
    if (option == u"--json-lines" && (takesTargets(command) || command == Command::watch)) {
        return OutputFormat::jsonLines;
    }
    return std::nullopt;
}

ParsedArguments parseOptions(CliArguments parsed, const QStringList& rest, LazyTexts& texts) {
    bool optionsEnded = false;
    for (const QString& argument : rest) {
        const bool option = !optionsEnded && argument.startsWith(u'-');
        if (option && argument == u"--") {
            optionsEnded = true;
        } else if (!option && takesTargets(parsed.command)) {
            const std::optional<QString> target = parseTarget(parsed.command, argument);
            if (!target) {
                return failure(texts.get().cliNotAnAddress(argument));
            }
            parsed.targets.append(*target);
        } else if (!option) {
            return failure(texts.get().cliUnexpectedArgument(argument));
        } else if (const std::optional<OutputFormat> format =
                       formatNamed(argument, parsed.command)) {
            parsed.format = *format;
        } else if (argument == u"--all" && takesAll(parsed.command)) {
            parsed.all = true;
        } else if (argument == u"--no-connect" &&
                   (parsed.command == Command::enable || parsed.command == Command::watch)) {
            parsed.connect = false;
        } else if (argument == u"--no-start" && parsed.command == Command::list) {
            parsed.startsServer = false;
        } else {
            return failure(texts.get().cliUnknownOption(argument));
        }
    }
    if (takesTargets(parsed.command)) {
        if (parsed.all && !parsed.targets.isEmpty()) {
            return failure(parsed.command == Command::enable ? texts.get().cliAllOrSerials()
                                                             : texts.get().cliAllOrAddresses());
        }
        if (!parsed.all && parsed.targets.isEmpty()) {
            return failure(missingTargets(parsed.command, texts.get()));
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

ParsedArguments parseArguments(const QStringList& arguments, LazyTexts& texts) {
    if (arguments.isEmpty()) {
        return failure(texts.get().cliMissingCommand());
    }
    const QString& first = arguments.first();
    CliArguments parsed;
    if (first == u"--help" || first == u"-h" || first == u"help") {
        return arguments.size() == 1 ? ParsedArguments{parsed, {}}
                                     : failure(texts.get().cliTakesNoArguments(first));
    }
    if (first == u"--version") {
        parsed.command = Command::version;
        return arguments.size() == 1 ? ParsedArguments{parsed, {}}
                                     : failure(texts.get().cliTakesNoArguments(first));
    }
    const std::optional<Command> command = commandNamed(first);
    if (!command) {
        return failure(texts.get().cliUnknownCommand(first));
    }
    parsed.command = *command;
    return parseOptions(parsed, arguments.mid(1), texts);
}

QString usage() {
    return QStringLiteral(
        "Usage:\n"
        "  cordaway-cli list [--json] [--no-start]\n"
        "      List the Android devices attached over USB, then those the standard adb server\n"
        "      has connected over Wi-Fi. On a terminal, under a header in aligned columns;\n"
        "      into a pipe or a file, tab-separated without a header: serial, state, model\n"
        "      (or -), and the USB address or wifi. With --no-start, only what a server\n"
        "      already running lists, within a second; none is started.\n"
        "  cordaway-cli enable (--all | SERIAL...) [--no-connect] [--json | --json-lines]\n"
        "      Switch ready devices to wireless debugging on port 5555, at most four at a time,\n"
        "      and connect this computer to each over Wi-Fi (skipped with --no-connect). One\n"
        "      row per device as soon as it is done: serial, address (or -), then connected,\n"
        "      enabled, no address, or the reason it failed.\n"
        "  cordaway-cli connect ADDRESS... [--json | --json-lines]\n"
        "      Connect this computer to devices over Wi-Fi (ADDRESS is IP or IP:PORT, [IPv6]:PORT\n"
        "      or IPv6; the port is 5555 when none is given).\n"
        "  cordaway-cli disconnect (--all | ADDRESS...) [--json | --json-lines]\n"
        "      End Wi-Fi connections.\n"
        "  cordaway-cli watch [--no-connect] [--json-lines]\n"
        "      Until stopped (Ctrl+C, SIGTERM or SIGHUP), switch every device that becomes ready\n"
        "      and connect to it, as enable does, printing a line for each as its work ends\n"
        "      (--json-lines: one JSON object a line, also when a device waits its turn). One\n"
        "      watch or window runs this mode per user; another waits until it is free.\n"
        "  cordaway-cli --help | --version\n"
        "\n"
        "--json prints one document when the command ends, --json-lines one object per device\n"
        "as soon as it is done. After --, every argument is a serial number or an address, even\n"
        "one starting with '-'. On a terminal, stderr shows the progress.\n"
        "\n"
        "Connections are made on the standard adb server (ANDROID_ADB_SERVER_PORT, else 5037),\n"
        "where adb and other tools see them; when none runs, one is started and left running.\n"
        "\n"
        "Exit status: 0 when every requested device was enabled and connected, or connected or\n"
        "disconnected; 1 when any failed; 2 for a usage error or when the devices could not be\n"
        "listed.\n");
}

} // namespace cordaway::cli
