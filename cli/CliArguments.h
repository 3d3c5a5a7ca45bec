#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace cordaway::cli {

struct CliArguments {
    enum class Command { help, version, list, enable, connect, disconnect };

    Command command = Command::help;
    bool json = false;
    bool all = false;
    // enable: connect this computer to each enabled device over Wi-Fi afterwards.
    bool connect = true;
    // list: only what an adb server that already runs lists; none is started.
    bool startsServer = true;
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
