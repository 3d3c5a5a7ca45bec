/*
 * Decides whether an address can be read in just one way. The text is split at its last colon, the
 * port is checked as a number, and the host must then pass one of three readings: strict IPv4,
 * bracketed IPv6 or host name. The readings use the C library's parsers, so text holding a NUL is
 * refused before any of them runs.
 */
#include "AddressForm.h"

#include <QRegularExpression>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace cordaway::fuzz {

namespace {

// The strict reading: four decimal octets, nothing else.
bool isIpv4(const QString& host) {
    in_addr parsed{};
    // The two encodings agree only for ASCII text, which keeps out characters that Latin-1
    // conversion would alter.
    return ::inet_pton(AF_INET, host.toLatin1().constData(), &parsed) == 1 &&
           host.toLatin1() == host.toUtf8();
}

// Labels as DNS has them, and nothing the resolver's lenient reading (inet_aton: "10.1",
// "0x7f.1", "010.0.0.1") would take for an IPv4 address.
bool isHostName(const QString& host) {
    static const QRegularExpression name(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*")));
    in_addr parsed{};
    // "10.1" fits the name pattern, but inet_aton reads it as an address, so it is refused.
    return host.size() <= 253 && name.match(host).hasMatch() &&
           ::inet_aton(host.toLatin1().constData(), &parsed) == 0;
}

bool isBracketedIpv6(const QString& host) {
    if (!host.startsWith(u'[') || !host.endsWith(u']')) {
        return false;
    }
    const QString inner = host.mid(1, host.size() - 2);
    const qsizetype percent = inner.indexOf(u'%');
    static const QRegularExpression zone(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.-]{1,64}")));
    if (percent >= 0 && !zone.match(inner.mid(percent + 1)).hasMatch()) {
        return false;
    }
    // inet_pton takes no zone id, so "[fe80::1%wlan0]" is parsed as "fe80::1".
    const QByteArray literal = inner.left(percent < 0 ? inner.size() : percent).toLatin1();
    in6_addr parsed{};
    return ::inet_pton(AF_INET6, literal.constData(), &parsed) == 1;
}

} // namespace

bool isAcceptableAddress(const QString& address) {
    // The C library's readings stop at a NUL.
    if (address.contains(QChar(0))) {
        return false;
    }
    const qsizetype colon = address.lastIndexOf(u':');
    // Refuses both a missing colon (-1) and an empty host (0).
    if (colon < 1) {
        return false;
    }
    const QString host = address.left(colon);
    bool numeric = false;
    const uint port = address.mid(colon + 1).toUInt(&numeric);
    // toUInt accepts a leading plus sign, so "+80" needs its own refusal.
    if (!numeric || port < 1 || port > 65535 || address.mid(colon + 1).startsWith(u'+')) {
        return false;
    }
    return isIpv4(host) || isBracketedIpv6(host) || isHostName(host);
}

} // namespace cordaway::fuzz
