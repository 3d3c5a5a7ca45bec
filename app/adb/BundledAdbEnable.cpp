// Switching one USB device to adb over TCP/IP and finding its Wi-Fi address.
#include "BundledAdb.h"

#include "AdbIssue.h"
#include "DeviceListParsing.h"

#include <QStringList>

#include <QRegularExpression>
#include <algorithm>

namespace cordaway {

namespace {

const QString addressCommand = QStringLiteral("shell:ip -o -4 addr show up scope global");
const QString tcpipRequest = QStringLiteral("tcpip:5555");
const QString tcpipConfirmation = QStringLiteral("restarting in TCP mode port: 5555");

// Four decimal octets, 0 to 255 each. The usual address parsers would also take octal and
// hexadecimal parts ("010.001.002.003" as 8.1.2.3, an address the device never had); the ip
// command writes none, so a part with a leading zero is not an address here and its line is
// skipped. Such a text is also the address's one canonical spelling.
std::optional<quint32> dottedDecimalIpv4(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    quint32 bits = 0;
    for (const QString& part : parts) {
        const bool decimal =
            !part.isEmpty() && part.size() <= 3 &&
            std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!decimal || (part.size() > 1 && part.front() == u'0')) {
            return std::nullopt;
        }
        const uint octet = part.toUInt();
        if (octet > 255) {
            return std::nullopt;
        }
        bits = (bits << 8) | octet;
    }
    return bits;
}

// Whether another computer can reach the device at the address: not "this network" (0/8),
// loopback (127/8), link-local (169.254/16), multicast (224/4) or the broadcast address.
bool usableIpv4(const QString& text) {
    const std::optional<quint32> bits = dottedDecimalIpv4(text);
    if (!bits) {
        return false;
    }
    const quint32 firstOctet = *bits >> 24;
    const bool linkLocal = (*bits >> 16) == ((169u << 8) | 254u);
    const bool multicast = (firstOctet >> 4) == 0xeu;
    const bool broadcast = *bits == 0xffffffffu;
    return firstOctet != 0 && firstOctet != 127 && !linkLocal && !multicast && !broadcast;
}

} // namespace

std::optional<QString> BundledAdb::lanAddress(const QString& addressCommandOutput) {
    static const QRegularExpression line(
        QStringLiteral("^\\s*\\d+:\\s+([\\w.]+)(?:@\\S+)?\\s+inet\\s+([\\d.]+)/"));
    std::optional<QString> fallback;
    for (const QString& text : parsing::splitLines(addressCommandOutput)) {
        const auto match = line.match(text);
        if (!match.hasMatch()) {
            continue;
        }
        const QString name = match.captured(1).toLower();
        const QString address = match.captured(2);
        if (!usableIpv4(address)) {
            continue;
        }
        if (name.startsWith(u"wlan") || name.startsWith(u"wifi")) {
            return address;
        }
        if (!fallback && (name.startsWith(u"eth") || name.startsWith(u"en"))) {
            fallback = address;
        }
    }
    return fallback;
}

QCoro::Task<std::optional<QString>> BundledAdb::enable(UsbDevice device) {
    const AdbSessionPtr session = device.session;
    if (!session) {
        throw AdbFailure(AdbIssue::deviceGone);
    }
    checkSession(session);
    std::optional<PrivateAdbServer::Use> use;
    if (!session->shared) {
        use.emplace(m_privateServer);
    }

    const Inventory listed = co_await inventory(session);
    const auto found = std::find_if(
        listed.devices.begin(), listed.devices.end(), [&device](const UsbDevice& candidate) {
            return candidate.key() == device.key() && candidate.transportId == device.transportId;
        });
    if (found == listed.devices.end()) {
        throw AdbFailure(listed.permissionIssue ? AdbIssue::usbAccess : AdbIssue::deviceGone);
    }
    if (found->state == UsbState::unauthorized) {
        throw AdbFailure(AdbIssue::unauthorized);
    }
    if (found->state == UsbState::offline) {
        throw AdbFailure(AdbIssue::offline);
    }

    const std::optional<QString> address = co_await readAddress(device);
    checkSession(session);
    const std::optional<UsbDevice> target = device;
    const QString reply = co_await exchange(session->port, tcpipRequest, Reply::rawOutput, target,
                                            m_timings.tcpipSwitch);
    const QStringList lines = parsing::splitLines(reply);
    const bool confirmed = std::any_of(lines.begin(), lines.end(), [](const QString& text) {
        return text.trimmed() == tcpipConfirmation;
    });
    if (!confirmed) {
        throw AdbFailure(AdbIssue::rejected);
    }
    if (!address) {
        co_return std::nullopt;
    }
    co_return *address + QStringLiteral(":5555");
}

QCoro::Task<std::optional<QString>> BundledAdb::readAddress(UsbDevice device) {
    try {
        const std::optional<UsbDevice> target = device;
        const QString output =
            co_await exchange(device.session->port, addressCommand, Reply::rawOutput, target);
        co_return lanAddress(output);
    } catch (const AdbFailure& failure) {
        // A device without a usable ip command is still switched; the user finds the address.
        if (failure.issue != AdbIssue::rejected && failure.issue != AdbIssue::timedOut) {
            throw;
        }
    }
    co_return std::nullopt;
}

} // namespace cordaway
