#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace cordaway::cli {

struct CliArguments {
    enum class Command { help, version, list, enable, connect, disconnect, watch };

    Command command = Command::help;
    bool json = false;
    bool all = false;
    // watch: one JSON object a line, each printed as it happens.
    bool jsonLines = false;
    // enable and watch: connect this computer to each enabled device over Wi-Fi afterwards.
    bool connect = true;
    // enable: the serial numbers; connect and disconnect: the addresses, as "host:port".
    QStringList targets;
};

struct ParsedArguments {
    std::optional<CliArguments> arguments;
    QString error;
};

// Reads the command line (without the program name).
ParsedArguments parseArguments(const QStringList& arguments);

QString usage();

} // namespace cordaway::cli
