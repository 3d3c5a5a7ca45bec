#pragma once

#include <QString>

#include <optional>

namespace cordaway {

// The standard adb server's port when ANDROID_ADB_SERVER_PORT is unset or empty.
inline constexpr quint16 defaultStandardServerPort = 5037;

// ANDROID_ADB_SERVER_PORT as adb 29 reads it: leading white space and a "+" are allowed, "0x"
// makes the rest hexadecimal, and leading zeros are no octal prefix ("05038" is 5038); the
// whole value must be read and lie in 1 to 65535. An empty value means 5037. None for a value
// adb refuses to run with: then no adb tool of the user's talks to any server, so neither does
// the app, and nothing else stands in for it.
std::optional<quint16> parseStandardServerPort(const QString& value);

// The port of the server the user's own adb tools use, from this process's environment.
struct StandardServerPort {
    // None when adb refuses the variable's value.
    std::optional<quint16> port;
    // The variable's value as set, to say what adb refuses.
    QString value;
};
StandardServerPort standardServerPort();

// What adb prints when it refuses the value, in its own words.
QString invalidStandardServerPortMessage(const QString& value);

} // namespace cordaway
