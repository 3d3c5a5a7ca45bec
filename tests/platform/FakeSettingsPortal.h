#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>

namespace cordaway::testing {

// The desktop portal's Settings interface on its own connection to the session bus, answering
// the appearance namespace's colour scheme as the test scripts it.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    enum class Version { readOne, readOnly };

    // Owns the portal's name on a connection of its own, as the real portal is another peer.
    explicit FakeSettingsPortal(const QVariant& colorScheme, Version version = Version::readOne);
    ~FakeSettingsPortal() override;

    bool isRegistered() const { return m_registered; }
    // A SettingChanged signal with the given value, from this portal or from another peer.
    void change(const QString& key, const QVariant& value);
    void changeFromAnotherPeer(const QVariant& value);

public slots:
    QDBusVariant ReadOne(const QString& settingsNamespace, const QString& key);
    QDBusVariant Read(const QString& settingsNamespace, const QString& key);

private:
    QDBusVariant answer(const QString& settingsNamespace, const QString& key);

    QDBusConnection m_bus;
    QDBusConnection m_otherPeer;
    QVariant m_colorScheme;
    Version m_version;
    bool m_registered = false;
};

} // namespace cordaway::testing
