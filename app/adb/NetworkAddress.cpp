#include "NetworkAddress.h"

#include <QRegularExpression>

namespace cordaway {

std::optional<QString> networkAddress(const QString& text) {
    // A host name of letters, digits, dots and hyphens (IPv4 addresses among them), then an
    // optional port: nothing that could reach the server as anything but one address.
    static const QRegularExpression form(
        QStringLiteral("^([A-Za-z0-9](?:[A-Za-z0-9.-]{0,252}[A-Za-z0-9])?)(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString portText = match.captured(2);
    const uint port = portText.isEmpty() ? defaultWirelessPort : portText.toUInt();
    if (port < 1 || port > 65535) {
        return std::nullopt;
    }
    return match.captured(1) + u':' + QString::number(port);
}

} // namespace cordaway
