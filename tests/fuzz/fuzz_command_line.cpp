// The command line's arguments, each address among them, and ANDROID_ADB_SERVER_PORT: whatever
// the user types, an address that is accepted is one the server can read as nothing else, and
// a port that is accepted is a port.

#include "AddressForm.h"
#include "FuzzSupport.h"

#include "adb/NetworkAddress.h"
#include "adb/StandardServerPort.h"
#include "cli/CliArguments.h"
#include "cli/LazyTexts.h"
#include "cli/TerminalText.h"
#include "l10n/AppLocalizationsLookup.h"

namespace {

using namespace cordaway;

void checkArguments(const QByteArray& input) {
    QStringList arguments;
    // Adjacent NULs give an empty argument, and empty input gives a single empty one, so the
    // parser meets those cases too.
    for (const QByteArray& argument : input.split('\0')) {
        arguments.append(QString::fromUtf8(argument));
    }
    // Static, so one texts object serves every input of the run.
    static cli::LazyTexts texts([] { return lookupAppLocalizations(QStringLiteral("en")); });
    const cli::ParsedArguments parsed = cli::parseArguments(arguments, texts);
    // Exactly one of the two must hold: arguments without an error text, or an error text without
    // arguments.
    fuzz::require(parsed.arguments.has_value() != !parsed.error.isEmpty(),
                  "arguments are either read or refused with a reason");
    if (!parsed.arguments) {
        return;
    }
    const auto command = parsed.arguments->command;
    // Only for these two commands are the targets checked as addresses.
    if (command == cli::CliArguments::Command::connect ||
        command == cli::CliArguments::Command::disconnect) {
        for (const QString& target : parsed.arguments->targets) {
            fuzz::require(fuzz::isAcceptableAddress(target), "a command's address is one address",
                          target);
        }
    }
}

void checkAddress(const QString& text) {
    const std::optional<QString> address = networkAddress(text);
    if (!address) {
        return;
    }
    fuzz::require(fuzz::isAcceptableAddress(*address), "an accepted address is one address",
                  text + QStringLiteral(" -> ") + *address);
    // The accepted form must be a fixed point: reading it again may neither refuse nor change it.
    fuzz::require(networkAddress(*address) == address, "an accepted address reads as itself",
                  *address);
}

void checkPort(const QString& value) {
    const std::optional<quint16> port = parseStandardServerPort(value);
    if (!port) {
        return;
    }
    // The type already caps the port at 65535, so only zero is left to rule out.
    fuzz::require(*port >= 1, "an accepted port is from 1 to 65535", value);
    // Compares ports rather than texts, so the typed value may be spelled differently from the
    // plain decimal number.
    fuzz::require(parseStandardServerPort(QString::number(*port)) == port,
                  "an accepted port reads as itself", value);
}

void checkTerminalText(const QString& untrusted) {
    const QString shown = cli::terminalSafe(untrusted);
    fuzz::require(!fuzz::hasControlCharacter(shown),
                  "text printed on the terminal holds no control character");
    // Sizes count UTF-16 units, so an unwanted character has to be replaced one for one, not
    // dropped or expanded into an escape.
    fuzz::require(shown.size() == untrusted.size(), "every character keeps its column");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte modulo 4 picks the check: 5 gives 1, an address. Empty input gives choice 0
    // with no payload.
    const fuzz::Choice choice = fuzz::splitChoice(fuzz::bytesOf(data, size), 4);
    const QString text = QString::fromUtf8(choice.rest);
    switch (choice.choice) {
    case 0:
        // Takes the raw bytes, since the arguments are split at NULs before each is decoded; the
        // other checks take the whole payload as one text.
        checkArguments(choice.rest);
        break;
    case 1:
        checkAddress(text);
        break;
    case 2:
        checkPort(text);
        break;
    default:
        checkTerminalText(text);
        break;
    }
    return 0;
}
