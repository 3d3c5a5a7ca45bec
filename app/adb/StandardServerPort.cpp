#include "StandardServerPort.h"

#include <algorithm>

namespace cordaway {

std::optional<quint16> parseStandardServerPort(const QString& value) {
    if (value.isEmpty()) {
        return defaultStandardServerPort;
    }
    qsizetype start = 0;
    // C's isspace, as adb's strtol skips it.
    while (start < value.size() && QStringLiteral(" \t\n\v\f\r").contains(value[start])) {
        ++start;
    }
    if (start < value.size() && value[start] == u'+') {
        ++start;
    }
    QStringView digits = QStringView(value).mid(start);
    int base = 10;
    if (digits.startsWith(u"0x", Qt::CaseInsensitive)) {
        digits = digits.mid(2);
        base = 16;
    }
    // toUInt would allow what adb does not: white space around the digits and a sign of their
    // own.
    const bool onlyDigits =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [&](QChar c) {
            return base == 16 ? c.isDigit() || QStringLiteral("abcdefABCDEF").contains(c)
                              : c.isDigit();
        });
    if (!onlyDigits) {
        return std::nullopt;
    }
    bool ok = false;
    const uint port = digits.toUInt(&ok, base);
    if (!ok || port < 1 || port > 65535) {
        return std::nullopt;
    }
    return quint16(port);
}

StandardServerPort standardServerPort() {
    const QString value = qEnvironmentVariable("ANDROID_ADB_SERVER_PORT");
    return {parseStandardServerPort(value), value};
}

QString invalidStandardServerPortMessage(const QString& value) {
    return QStringLiteral(
               "$ANDROID_ADB_SERVER_PORT must be a positive number less than 65535: got \"%1\"")
        .arg(value);
}

} // namespace cordaway
