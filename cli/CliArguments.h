#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace cordaway::cli {

struct CliArguments {
    enum class Command { help, version, list, enable };

    Command command = Command::help;
    bool json = false;
    bool all = false;
    QStringList serials;
};

struct ParsedArguments {
    std::optional<CliArguments> arguments;
    QString error;
};

// Reads the command line (without the program name).
ParsedArguments parseArguments(const QStringList& arguments);

QString usage();

} // namespace cordaway::cli
