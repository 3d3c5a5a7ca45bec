// A device's `ip` output: whatever it prints, the address read from it is one another computer
// can reach, written as four decimal octets, and one the output really holds.

#include "FuzzSupport.h"

#include "adb/BundledAdb.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

using namespace cordaway;

// Four ASCII decimal octets from 0 to 255, without leading zeros beyond a single "0".
std::optional<QList<int>> octets(const QString& address) {
    const QStringList parts = address.split(u'.');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    QList<int> values;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part.front() == u'0')) {
            return std::nullopt;
        }
        int value = 0;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9') {
                return std::nullopt;
            }
            value = value * 10 + (c.unicode() - u'0');
        }
        if (value > 255) {
            return std::nullopt;
        }
        values.append(value);
    }
    return values;
}

bool reachable(const QList<int>& address) {
    const bool thisNetwork = address[0] == 0;
    const bool loopback = address[0] == 127;
    const bool linkLocal = address[0] == 169 && address[1] == 254;
    const bool multicast = address[0] >= 224 && address[0] <= 239;
    const bool broadcast = address == QList<int>{255, 255, 255, 255};
    return !thisNetwork && !loopback && !linkLocal && !multicast && !broadcast;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString output = QString::fromUtf8(fuzz::bytesOf(data, size));
    const std::optional<QString> address = BundledAdb::lanAddress(output);
    if (!address) {
        return 0;
    }
    const std::optional<QList<int>> parts = octets(*address);
    fuzz::require(parts.has_value(), "the address is four decimal octets from 0 to 255", *address);
    fuzz::require(reachable(*parts), "the address is one another computer can reach", *address);
    const QRegularExpression given(QStringLiteral("inet\\s+") +
                                   QRegularExpression::escape(*address) + u'/');
    fuzz::require(given.match(output).hasMatch(), "the address is one the output gives", *address);
    return 0;
}
