#include "CliArguments.h"

namespace cordaway::cli {

namespace {

ParsedArguments failure(const QString& message) {
    return {std::nullopt, message};
}

ParsedArguments parseOptions(CliArguments parsed, const QStringList& rest) {
    for (const QString& argument : rest) {
        if (argument == u"--json") {
            parsed.json = true;
        } else if (argument == u"--all" && parsed.command == CliArguments::Command::enable) {
            parsed.all = true;
        } else if (argument.startsWith(u'-')) {
            return failure(QStringLiteral("unknown option '%1'").arg(argument));
        } else if (parsed.command == CliArguments::Command::enable) {
            parsed.serials.append(argument);
        } else {
            return failure(QStringLiteral("unexpected argument '%1'").arg(argument));
        }
    }
    if (parsed.command == CliArguments::Command::enable) {
        if (parsed.all && !parsed.serials.isEmpty()) {
            return failure(QStringLiteral("give either --all or serial numbers, not both"));
        }
        if (!parsed.all && parsed.serials.isEmpty()) {
            return failure(QStringLiteral("enable needs --all or at least one serial number"));
        }
    }
    return {parsed, {}};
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
        parsed.command = CliArguments::Command::version;
        return arguments.size() == 1 ? ParsedArguments{parsed, {}}
                                     : failure(QStringLiteral("--version takes no arguments"));
    }
    if (first == u"list") {
        parsed.command = CliArguments::Command::list;
    } else if (first == u"enable") {
        parsed.command = CliArguments::Command::enable;
    } else {
        return failure(QStringLiteral("unknown command '%1'").arg(first));
    }
    return parseOptions(parsed, arguments.mid(1));
}

QString usage() {
    return QStringLiteral(
        "Usage:\n"
        "  cordaway-cli list [--json]\n"
        "      List the Android devices attached over USB.\n"
        "  cordaway-cli enable (--all | SERIAL...) [--json]\n"
        "      Switch ready devices to wireless debugging on port 5555, at most four at a time,\n"
        "      and print the address of each.\n"
        "  cordaway-cli --help | --version\n"
        "\n"
        "Exit status: 0 when every requested device was enabled, 1 when any failed,\n"
        "2 for a usage error or when the devices could not be listed.\n");
}

} // namespace cordaway::cli
