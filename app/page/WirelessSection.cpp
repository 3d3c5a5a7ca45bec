/*
 * Runs the Wi-Fi part of the device page. Listings, finished requests, remembered devices and USB
 * card addresses each change one piece of state, and publish() then derives all rows again and
 * emits changed(). start() loads the remembered devices and then enters quietLane(), which waits
 * for the first applyListing() before it tries recently connected devices one by one. Requests
 * made on a single card are checked against that card's current row, and their progress is kept in
 * m_attempts by address. Work that resumes later holds a QPointer and looks at it before using the
 * section again, because the section may have been destroyed meanwhile.
 */
#include "WirelessSection.h"

#include "adb/AdbIssue.h"
#include "adb/NetworkAddress.h"
#include "async/FireAndForget.h"

#include <algorithm>

namespace cordaway {

using Step = WirelessAttempt::Step;

WirelessSection::WirelessSection(AdbBridge& adb, PreferencesStore& preferences, Connect connect,
                                 ConnectsIdle connectsIdle, Clock now, QObject* parent)
    : QObject(parent)
    , m_adb(adb)
    , m_remembered(preferences)
    , m_connect(std::move(connect))
    , m_connectsIdle(std::move(connectsIdle))
    , m_now(std::move(now))
    , m_rows(new WirelessRowModel(this)) {}

WirelessSection::~WirelessSection() {
    m_firstListing.succeed();
}

QCoro::Task<void> WirelessSection::start() {
    const QPointer<WirelessSection> self(this);
    co_await m_remembered.load();
    if (!self) {
        co_return;
    }
    // Shows the remembered devices at once, without waiting for the server's first answer.
    publish();
    co_await quietLane();
}

// One device at a time, each after the connects the user asked for; a device the server
// already lists needs no try. No server, no tries: starting one is not this lane's to do.
QCoro::Task<void> WirelessSection::quietLane() {
    // A copy: the event outlives this section if the section goes first.
    const PendingEvent firstListing = m_firstListing;
    const QPointer<WirelessSection> self(this);
    [[maybe_unused]] const std::exception_ptr never = co_await firstListing;
    if (!self || m_closed) {
        co_return;
    }
    // The cutoff lies quietWindow before now. Only devices this app itself connected since then
    // are tried; one that only other tools connected has no such time.
    const QDateTime since = m_now().addSecs(-std::chrono::seconds(quietWindow).count());
    // Addresses are copied out first because the remembered list can change during the awaits
    // below. They keep the order of devices(), the most recently seen first.
    QStringList candidates;
    for (const RememberedDevice& device : m_remembered.devices()) {
        if (device.appConnected && *device.appConnected >= since) {
            candidates.append(device.address);
        }
    }
    for (const QString& address : candidates) {
        co_await m_connectsIdle();
        if (!self || m_closed) {
            co_return;
        }
        // Looked up only after the wait, since the listing may have changed by then. An address
        // without a card, already connected or busy with another request is passed over.
        const WirelessRow* row = rowAt(address);
        if (!row || !row->canConnect) {
            continue;
        }
        m_attempts.insert(address, {Step::connecting});
        publish();
        const std::optional<ConnectIssue> issue = co_await m_adb.connectWirelessOnce(address);
        if (!self) {
            co_return;
        }
        if (!issue) {
            m_attempts.remove(address);
            markConnected(address, std::nullopt);
            // No model is known from this connect; the merge in the store keeps the one remembered
            // before.
            const RememberedDevice connected = sighting(address, std::nullopt, std::nullopt, true);
            co_await remember(connected);
        } else if (*issue == ConnectIssue::serverUnavailable ||
                   *issue == ConnectIssue::missingAdb) {
            // Without a server or adb the remaining candidates would fail the same way, so the
            // lane ends and the card goes back to not connected, with no error.
            m_attempts.remove(address);
            publish();
            co_return;
        } else if (*issue == ConnectIssue::unreachable) {
            // Unreachable gets its own step, and so its own text on the card; other issues show
            // their reason.
            m_attempts.insert(address, {Step::quietFailed});
        } else {
            m_attempts.insert(address, {Step::failed, issue});
        }
        // Only the success branch has suspended since the last check, but then the section may be
        // gone.
        if (!self) {
            co_return;
        }
        publish();
    }
}

void WirelessSection::applyListing(const QList<WirelessDevice>& listed) {
    // The new listing has to be in place before the cleanup below, because listedAt() searches
    // m_listed.
    const QList<WirelessDevice> before = std::exchange(m_listed, listed);
    // A failed disconnect is news only while the connection it failed to end is listed.
    const qsizetype clearedFailures =
        m_attempts.removeIf([this](QHash<QString, WirelessAttempt>::iterator attempt) {
            return attempt->step == Step::disconnectFailed && !listedAt(attempt.key());
        });
    for (const WirelessDevice& device : listed) {
        // Only the change to ready counts as a sighting. A device that markConnected() has already
        // entered as ready is therefore not remembered a second time by the next listing.
        const bool wasReady =
            std::any_of(before.begin(), before.end(), [&device](const WirelessDevice& old) {
                return old.address == device.address && old.state == UsbState::ready;
            });
        // Once a session is enough to say when it was seen: the store is not written every poll.
        if (device.state == UsbState::ready && !wasReady) {
            fireAndForget(remember(sighting(device.address, device.model, std::nullopt, false)),
                          "Remembering a Wi-Fi device");
        }
    }
    // The poll answers every second, mostly with the same listing: each publish rebuilds the rows.
    if (listed != before || clearedFailures > 0) {
        publish();
    }
    // Comes after the publish, so that quietLane(), which decides by the rows, starts from this
    // listing.
    m_firstListing.succeed();
}

void WirelessSection::setUsbCardAddresses(const QSet<QString>& addresses) {
    if (addresses != m_usbCardAddresses) {
        m_usbCardAddresses = addresses;
        publish();
    }
}

// The serial lets the store recognise the device even if it was remembered at another address.
void WirelessSection::rememberConnected(const QString& address, const std::optional<QString>& model,
                                        const std::optional<QString>& usbSerial) {
    fireAndForget(remember(sighting(address, model, usbSerial, true)),
                  "Remembering a Wi-Fi device");
}

void WirelessSection::close() {
    // Set before the event is released, so a quietLane() woken by it finds the section closed and
    // leaves. The publish then turns off the buttons of each card.
    m_closed = true;
    m_firstListing.succeed();
    publish();
}

// The row is checked again here, so a press that reaches a card already busy or connected does
// nothing.
void WirelessSection::connectDevice(const QString& address) {
    const WirelessRow* row = rowAt(address);
    if (row && row->canConnect) {
        connectByUser(address, false);
    }
}

void WirelessSection::connectAll() {
    for (const WirelessRow& row : m_rows->rows()) {
        if (row.canConnect) {
            connectByUser(row.address, false);
        }
    }
}

// Takes one typed address at a time and needs no card for it. The form networkAddress() returns,
// not the typed text, becomes the key of the attempt.
void WirelessSection::connectAddress(const QString& text) {
    if (m_closed || m_addressBusy) {
        return;
    }
    const std::optional<QString> address = networkAddress(text.trimmed());
    if (!address) {
        m_addressError = {QStringLiteral("wifiAddressInvalid"), {}};
        publish();
        return;
    }
    m_addressError = {};
    connectByUser(*address, true);
}

void WirelessSection::connectByUser(const QString& address, bool fromField) {
    // Keeps the field busy when a card's connect starts while a typed one is still running.
    m_addressBusy = m_addressBusy || fromField;
    // Recorded before m_connect is called, so the outcome always settles an attempt that is
    // already there, even if the callback comes at once.
    m_attempts.insert(address, {Step::connecting});
    publish();
    const QPointer<WirelessSection> self(this);
    m_connect(address, [self, address, fromField](std::optional<ConnectIssue> issue) {
        if (self) {
            self->settleUserConnect(address, fromField, issue);
        }
    });
}

void WirelessSection::settleUserConnect(const QString& address, bool fromField,
                                        std::optional<ConnectIssue> issue) {
    // Only the connect that came from the field may release it and set its error; a card's connect
    // leaves both alone.
    if (fromField) {
        m_addressBusy = false;
        m_addressError = issue ? connectIssueText(*issue) : StatusText{};
    }
    if (issue) {
        m_attempts.insert(address, {Step::failed, issue});
    } else {
        m_attempts.remove(address);
        // The model is copied before markConnected() replaces the listed entry, which would
        // otherwise lose it and leave the pointer dangling.
        const WirelessDevice* listed = listedAt(address);
        const std::optional<QString> model = listed ? listed->model : std::nullopt;
        markConnected(address, model);
        fireAndForget(remember(sighting(address, model, std::nullopt, true)),
                      "Remembering a Wi-Fi device");
    }
    publish();
}

void WirelessSection::disconnectDevice(const QString& address) {
    const WirelessRow* row = rowAt(address);
    if (row && row->canDisconnect) {
        fireAndForget(disconnect(address), "Disconnecting");
    }
}

// The address is taken by value because the coroutine goes on after the caller's string may be
// gone.
QCoro::Task<void> WirelessSection::disconnect(QString address) {
    m_attempts.insert(address, {Step::disconnecting});
    publish();
    const QPointer<WirelessSection> self(this);
    // Disconnected or not connected to begin with, the server has no connection now.
    bool ended = true;
    try {
        co_await m_adb.disconnectWireless(address);
    } catch (const AdbFailure&) {
        ended = false;
    }
    if (!self) {
        co_return;
    }
    if (ended) {
        m_attempts.remove(address);
        // Removed at once, so the card changes without waiting for the next listing. If the server
        // then lists the device as ready again, that counts as a new sighting.
        m_listed.removeIf(
            [&address](const WirelessDevice& device) { return device.address == address; });
    } else {
        // The card says so until the next request, or until the server no longer lists it.
        m_attempts.insert(address, {Step::disconnectFailed});
    }
    publish();
}

void WirelessSection::forgetDevice(const QString& address) {
    const WirelessRow* row = rowAt(address);
    if (row && row->canForget) {
        fireAndForget(forget(address), "Forgetting a Wi-Fi device");
    }
}

QCoro::Task<void> WirelessSection::forget(QString address) {
    // An old failure goes with the device, or it would show again if the address came back.
    m_attempts.remove(address);
    const QPointer<WirelessSection> self(this);
    co_await m_remembered.forget(address);
    if (self) {
        publish();
    }
}

// Publishes after the store is done, since a new sighting can change a card's name or add a card.
QCoro::Task<void> WirelessSection::remember(RememberedDevice device) {
    const QPointer<WirelessSection> self(this);
    co_await m_remembered.remember(device);
    if (self) {
        publish();
    }
}

// One reading of the clock serves both times. Without byApp the connect time is none, which the
// merge takes as unknown and so keeps the earlier one.
RememberedDevice WirelessSection::sighting(const QString& address,
                                           const std::optional<QString>& model,
                                           const std::optional<QString>& usbSerial,
                                           bool byApp) const {
    const QDateTime now = m_now();
    return {address, model, usbSerial, now, byApp ? std::optional(now) : std::nullopt};
}

// True from two connectable cards up; a single one has its own button.
bool WirelessSection::connectAllVisible() const {
    const auto& rows = m_rows->rows();
    return std::count_if(rows.begin(), rows.end(),
                         [](const auto& row) { return row.canConnect; }) >= 2;
}

// Counts cards, so a device shown among the USB cards is not included.
int WirelessSection::connectedCount() const {
    const auto& rows = m_rows->rows();
    return int(
        std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.connected; }));
}

QStringList WirelessSection::connectedAddresses() const {
    QStringList addresses;
    for (const WirelessRow& row : m_rows->rows()) {
        if (row.connected) {
            addresses.append(row.address);
        }
    }
    return addresses;
}

// A connect counts once the server lists the device as ready, so the card need not wait for the
// next listing to say so.
void WirelessSection::markConnected(const QString& address, const std::optional<QString>& model) {
    // The old entry has to go first: listedAt() returns the first match, so an offline entry left
    // in place would hide the ready one.
    m_listed.removeIf(
        [&address](const WirelessDevice& device) { return device.address == address; });
    m_listed.append({address, UsbState::ready, model});
}

// The pointer leads into m_listed and holds only until that list changes.
const WirelessDevice* WirelessSection::listedAt(const QString& address) const {
    const auto found =
        std::find_if(m_listed.begin(), m_listed.end(),
                     [&address](const auto& device) { return device.address == address; });
    return found == m_listed.end() ? nullptr : &*found;
}

// The pointer leads into the model's rows, so it must not be used after the next publish().
const WirelessRow* WirelessSection::rowAt(const QString& address) const {
    const auto& rows = m_rows->rows();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&address](const auto& row) { return row.address == address; });
    return found == rows.end() ? nullptr : &*found;
}

// The values fill WirelessSources by position, so their order must follow its fields. changed()
// comes after the update, so whoever reads the counts on that signal gets them from the new rows.
void WirelessSection::publish() {
    m_rows->update(wirelessRows(
        {m_listed, m_remembered.devices(), m_attempts, m_usbCardAddresses, !m_closed}));
    emit changed();
}

} // namespace cordaway
