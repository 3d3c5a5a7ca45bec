/*
 * Plays the portal's Settings object on the session bus. The constructor opens two named
 * connections, one that owns the portal's service name and one that is a mere stranger, and the
 * destructor takes them down again. Calls arrive at ReadOne or Read, and both get their value from
 * answer; changes go out as signals built by one helper, so the two senders differ only in their
 * connection.
 */
#include "FakeSettingsPortal.h"

#include <QDBusMessage>

namespace cordaway::testing {

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
// The two names must differ, as connectToBus returns the existing connection for a name already in
// use.
const QString connectionName = QStringLiteral("fake-portal");
const QString otherPeerName = QStringLiteral("another-peer");

QDBusMessage settingChanged(const QString& key, const QVariant& value) {
    QDBusMessage signal =
        QDBusMessage::createSignal(path, interface, QStringLiteral("SettingChanged"));
    // The value is wrapped in a QDBusVariant so that it travels as a D-Bus variant, whatever type
    // it holds.
    signal << appearance << key << QVariant::fromValue(QDBusVariant(value));
    return signal;
}

} // namespace

FakeSettingsPortal::FakeSettingsPortal(const QVariant& colorScheme, Version version)
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
    , m_otherPeer(QDBusConnection::connectToBus(QDBusConnection::SessionBus, otherPeerName))
    , m_colorScheme(colorScheme)
    , m_version(version) {
    // The object is exported before the service name is claimed, so a caller that finds the name
    // finds the object too. If either step fails, isRegistered reports false.
    m_registered = m_bus.registerObject(path, this, QDBusConnection::ExportAllSlots) &&
                   m_bus.registerService(service);
}

FakeSettingsPortal::~FakeSettingsPortal() {
    m_bus.unregisterService(service);
    m_bus.unregisterObject(path);
    QDBusConnection::disconnectFromBus(connectionName);
    QDBusConnection::disconnectFromBus(otherPeerName);
}

void FakeSettingsPortal::change(const QString& key, const QVariant& value) {
    m_bus.send(settingChanged(key, value));
}

void FakeSettingsPortal::changeFromAnotherPeer(const QVariant& value) {
    m_otherPeer.send(settingChanged(QStringLiteral("color-scheme"), value));
}

QDBusVariant FakeSettingsPortal::ReadOne(const QString& settingsNamespace, const QString& key) {
    if (m_version == Version::readOnly) {
        // Once an error reply is sent, Qt ignores the slot's return value, so the empty variant is
        // never delivered.
        sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method"));
        return {};
    }
    return answer(settingsNamespace, key);
}

// Version 1 wraps the value in one more variant.
QDBusVariant FakeSettingsPortal::Read(const QString& settingsNamespace, const QString& key) {
    return QDBusVariant(QVariant::fromValue(answer(settingsNamespace, key)));
}

QDBusVariant FakeSettingsPortal::answer(const QString& settingsNamespace, const QString& key) {
    // An invalid colour scheme plays a portal without the setting and gets the same error as an
    // unknown key.
    if (settingsNamespace != appearance || key != QStringLiteral("color-scheme") ||
        !m_colorScheme.isValid()) {
        sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                       QStringLiteral("Requested setting not found"));
        return {};
    }
    return QDBusVariant(m_colorScheme);
}

} // namespace cordaway::testing
