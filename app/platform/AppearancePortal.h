#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace cordaway {

// The desktop's freedesktop "color-scheme" preference, as the desktop portal's Settings
// interface gives it on the session bus, followed while the app runs.
class AppearancePortal : public QObject {
    Q_OBJECT
public:
    enum class ColorScheme { noPreference, preferDark, preferLight };

    // Asks at once; the answer comes from the event loop.
    explicit AppearancePortal(const QDBusConnection& bus, QObject* parent = nullptr);

    ColorScheme colorScheme() const { return m_colorScheme; }
    // The first question has been answered, or failed (no bus, no portal, a bad reply).
    bool hasAnswered() const { return m_answered; }

signals:
    void colorSchemeChanged();
    void answered();

private slots:
    void settingChanged(const QDBusMessage& signal);

private:
    void read(const QString& method);
    void readFinished(QDBusPendingCallWatcher* watcher, const QString& method);
    // False when the value is not a colour scheme at all.
    bool accept(const QVariant& value);
    void finishAnswer();

    QDBusConnection m_bus;
    ColorScheme m_colorScheme = ColorScheme::noPreference;
    bool m_answered = false;
};

} // namespace cordaway
