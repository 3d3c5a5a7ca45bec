#include "NetworkAddress.h"

#include <QRegularExpression>

#include <arpa/inet.h>

namespace cordaway {

namespace {

// An IPv6 literal, with a zone id after "%" kept as given (fe80::1%wlan0).
bool isIpv6Literal(const QString& text) {
    static const QRegularExpression zone(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.-]{1,64}")));
    const qsizetype percent = text.indexOf(u'%');
    const QString literal = percent < 0 ? text : text.left(percent);
    if (percent >= 0 && !zone.match(text.mid(percent + 1)).hasMatch()) {
        return false;
    }
    in6_addr parsed{};
    return ::inet_pton(AF_INET6, literal.toLatin1().constData(), &parsed) == 1 &&
           literal.toLatin1() == literal.toUtf8();
}

std::optional<uint> port(const QString& portText) {
    const uint port = portText.isEmpty() ? defaultWirelessPort : portText.toUInt();
    if (port < 1 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

} // namespace

std::optional<QString> networkAddress(const QString& text) {
    // A host name of letters, digits, dots and hyphens (IPv4 addresses among them), or an IPv6
    // literal in brackets, then an optional port; or an IPv6 literal alone. Nothing that could
    // reach the server as anything but one address: the whole text must match, a final line
    // break included.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral(
        "(?:([A-Za-z0-9](?:[A-Za-z0-9.-]{0,252}[A-Za-z0-9])?)|\\[([0-9A-Fa-f:.]+(?:%[^\\]]*)?)\\])"
        "(?::([0-9]{1,5}))?")));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        if (!isIpv6Literal(text)) {
            return std::nullopt;
        }
        return u'[' + text + QStringLiteral("]:") + QString::number(defaultWirelessPort);
    }
    const std::optional<uint> chosen = port(match.captured(3));
    const QString ipv6 = match.captured(2);
    if (!chosen || (!ipv6.isEmpty() && !isIpv6Literal(ipv6))) {
        return std::nullopt;
    }
    const QString host = ipv6.isEmpty() ? match.captured(1) : u'[' + ipv6 + u']';
    return host + u':' + QString::number(*chosen);
}

QString withoutBrackets(const QString& address) {
    QString plain = address;
    return plain.remove(u'[').remove(u']');
}

} // namespace cordaway
