#pragma once

#include "LazyTexts.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace cordaway::cli {

enum class OutputFormat {
    text,
    // One document once the command ends.
    json,
    // One object per device as its work ends.
    jsonLines,
};

struct CliArguments {
    enum class Command { help, version, list, enable, connect, disconnect, watch };

    Command command = Command::help;
    OutputFormat format = OutputFormat::text;
    bool all = false;
    // enable and watch: connect this computer to each enabled device over Wi-Fi afterwards.
    bool connect = true;
    // list: only what an adb server that already runs lists; none is started.
    bool startsServer = true;
    // enable: the serial numbers; connect and disconnect: the addresses, as "host:port".
    QStringList targets;
};

struct ParsedArguments {
    std::optional<CliArguments> arguments;
    // What is wrong, in the user's language.
    QString error;
};

// Reads the command line (without the program name); the texts are needed only for an error.
ParsedArguments parseArguments(const QStringList& arguments, LazyTexts& texts);

// The help text. In English: it is the documentation the manual pages are made from.
QString usage();

} // namespace cordaway::cli
