/*
 * Derives the Wi-Fi cards from the server's listing, the remembered devices, the requests under
 * way and the addresses the USB cards show. wirelessRows() gathers and sorts the addresses, then
 * wirelessRow() builds each card in layers: first what the listing says, or why there is no
 * connection, then the request over it, and last which buttons may be pressed. Nothing is kept
 * between calls, so equal sources give equal rows.
 */
#include "WirelessRow.h"

#include "ConnectIssueText.h"

#include <algorithm>

namespace cordaway {

namespace {

using Step = WirelessAttempt::Step;

void applyState(WirelessRow& row, const QString& key, ColourRole::Value colour, const char* icon) {
    row.stateKey = key;
    row.colourRole = colour;
    row.stateIcon = QString::fromLatin1(icon);
}

// Only a ready device counts as connected; the other two states keep their card in error and leave
// Connect available.
void applyListed(WirelessRow& row, UsbState state) {
    switch (state) {
    case UsbState::ready:
        row.connected = true;
        applyState(row, "wifiStillConnected", ColourRole::Success, "wifi");
        return;
    case UsbState::unauthorized:
        applyState(row, "wifiUnauthorized", ColourRole::Error, "lock");
        return;
    case UsbState::offline:
        applyState(row, "wifiOffline", ColourRole::Error, "wifi_off");
        return;
    }
}

// A failure is told only here, for a device the server does not list; once it is listed, its
// listed state takes the place of an old failure. A failed step without an issue has no reason to
// show and falls through to plain not connected.
void applyNotListed(WirelessRow& row, const WirelessAttempt* attempt) {
    if (attempt && attempt->step == Step::failed && attempt->issue) {
        const StatusText reason = connectIssueText(*attempt->issue);
        applyState(row, reason.key, ColourRole::Error, "error");
        row.stateValue = reason.value;
    } else if (attempt && attempt->step == Step::quietFailed) {
        applyState(row, "wifiRestarted", ColourRole::Error, "error");
    } else {
        applyState(row, "wifiNotConnected", ColourRole::Muted, "wifi_off");
    }
}

// A request under way says so over what the listing says; so does a failed disconnect, for as
// long as the server lists the device.
void applyRequest(WirelessRow& row, Step step, bool listed) {
    switch (step) {
    case Step::connecting:
        row.busy = true;
        applyState(row, "wifiConnecting", ColourRole::Primary, "sync");
        return;
    case Step::disconnecting:
        row.busy = true;
        row.disconnecting = true;
        applyState(row, "wifiDisconnecting", ColourRole::Primary, "sync");
        return;
    case Step::disconnectFailed:
        // When the device is no longer listed the connection is gone after all, and the text
        // applyNotListed() chose stays.
        if (listed) {
            applyState(row, "wifiDisconnectFailed", ColourRole::Error, "error");
        }
        return;
    case Step::failed:
    // Already told by applyNotListed() if the device is not listed, and outdated if it is.
    case Step::quietFailed:
        return;
    }
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The run of digits from position, without its leading zeros; position moves past it.
QStringView digitRun(QStringView text, qsizetype& position) {
    // Stops at the last digit, so "007" gives "7" but "0" and "000" still give "0" and not an
    // empty run.
    while (position + 1 < text.size() && text[position] == u'0' &&
           isAsciiDigit(text[position + 1])) {
        ++position;
    }
    const qsizetype start = position;
    while (position < text.size() && isAsciiDigit(text[position])) {
        ++position;
    }
    return text.mid(start, position - start);
}

// "10.0.0.9" before "10.0.0.10": runs of digits compare as numbers, the rest as text.
bool addressLess(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
            const QStringView runA = digitRun(a, i);
            const QStringView runB = digitRun(b, j);
            // With leading zeros gone, the longer run is the larger number: "9" has one digit and
            // "10" two, so 9 comes first. Runs of equal length compare as text, which gives the
            // same order as their numbers. Nothing is converted, so no run is too long.
            if (runA.size() != runB.size()) {
                return runA.size() < runB.size();
            }
            if (runA != runB) {
                return runA < runB;
            }
            continue;
        }
        if (a[i] != b[j]) {
            return a[i] < b[j];
        }
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

WirelessRow wirelessRow(const QString& address, const WirelessDevice* listed,
                        const RememberedDevice* remembered, const WirelessAttempt* attempt,
                        bool actionsEnabled) {
    WirelessRow row;
    row.key = address;
    row.address = address;
    if (listed && listed->model) {
        row.name = *listed->model;
    } else if (remembered && remembered->model) {
        row.name = *remembered->model;
    } else {
        row.name = address;
    }
    if (listed) {
        applyListed(row, listed->state);
    } else {
        applyNotListed(row, attempt);
    }
    // Must follow the listing step, because it overwrites the state line set there, and come
    // before the buttons, because it sets busy.
    if (attempt) {
        applyRequest(row, attempt->step, listed != nullptr);
    }
    // A request in flight blocks all three actions on its card, and so does a closing page.
    const bool free = actionsEnabled && !row.busy;
    row.canDisconnect = free && listed;
    // A listed device that is not ready may become so by connecting again, as its state line
    // says.
    row.canConnect = free && !row.connected;
    // A listed device cannot be forgotten: it has to be disconnected first.
    row.canForget = free && !listed && remembered;
    return row;
}

} // namespace

QList<WirelessRow> wirelessRows(const WirelessSources& sources) {
    // Attempts add no address of their own, so a typed address that is neither listed nor
    // remembered gets no card while it is being connected.
    QStringList addresses;
    for (const WirelessDevice& device : sources.listed) {
        addresses.append(device.address);
    }
    for (const RememberedDevice& device : sources.remembered) {
        addresses.append(device.address);
    }
    // A device both listed and remembered appears in both loops and must give one row.
    addresses.removeDuplicates();
    addresses.removeIf(
        [&](const QString& address) { return sources.inUsbCards.contains(address); });
    std::sort(addresses.begin(), addresses.end(),
              [](const QString& a, const QString& b) { return addressLess(a, b); });

    QList<WirelessRow> rows;
    for (const QString& address : addresses) {
        // The pointers passed on lead into the sources and are used only during the call; the row
        // copies what it needs.
        const auto listed =
            std::find_if(sources.listed.begin(), sources.listed.end(),
                         [&](const auto& device) { return device.address == address; });
        const auto remembered =
            std::find_if(sources.remembered.begin(), sources.remembered.end(),
                         [&](const auto& device) { return device.address == address; });
        const auto attempt = sources.attempts.constFind(address);
        rows.append(wirelessRow(address, listed != sources.listed.end() ? &*listed : nullptr,
                                remembered != sources.remembered.end() ? &*remembered : nullptr,
                                attempt != sources.attempts.constEnd() ? &*attempt : nullptr,
                                sources.actionsEnabled));
    }
    return rows;
}

} // namespace cordaway
