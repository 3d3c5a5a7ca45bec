#include "NetworkAddress.h"

#include <QRegularExpression>

#include <arpa/inet.h>

#include <algorithm>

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
    // The C library reads up to the first NUL: "::" followed by a NUL and a request would pass.
    static const QRegularExpression characters(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f:.]+")));
    in6_addr parsed{};
    return characters.match(literal).hasMatch() &&
           ::inet_pton(AF_INET6, literal.toLatin1().constData(), &parsed) == 1;
}

bool isDottedQuad(const QStringList& labels) {
    static const QRegularExpression octet(
        QRegularExpression::anchoredPattern(QStringLiteral("0|[1-9][0-9]{0,2}")));
    return labels.size() == 4 && std::all_of(labels.begin(), labels.end(), [](const QString& part) {
               return octet.match(part).hasMatch() && part.toUInt() <= 255;
           });
}

// Labels of letters, digits and inner hyphens. A resolver reads a name whose last label is a
// number ("2", "10.1", "0x7f.1", "010.0.0.1") as an IPv4 address of its own making (0.0.0.2,
// 10.0.0.1, 127.0.0.1, 8.0.0.1), so such a host must be four decimal octets that read as
// themselves.
bool isHostName(const QString& host) {
    static const QRegularExpression label(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?")));
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+|0[xX][0-9A-Fa-f]*")));
    const QStringList labels = host.split(u'.');
    if (host.size() > 253) {
        return false;
    }
    if (number.match(labels.last()).hasMatch()) {
        return isDottedQuad(labels);
    }
    return std::all_of(labels.begin(), labels.end(),
                       [](const QString& text) { return label.match(text).hasMatch(); });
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
    const bool hostValid = ipv6.isEmpty() ? isHostName(match.captured(1)) : isIpv6Literal(ipv6);
    if (!chosen || !hostValid) {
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
