#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class QDBusConnection;

namespace cordaway {

class AppearancePortal;

// Whether the screens are dark, following the desktop while the app runs. Where the desktop
// portal states a colour-scheme preference, that decides; otherwise the platform palette does:
// a dark window colour means dark.
class DesktopAppearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The host hands the root screen the desktop's appearance.")
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
public:
    // The portal on the session bus; on macOS the palette alone, which follows the system.
    explicit DesktopAppearance(QObject* parent = nullptr);
    // Tests pass a private bus, or one that is not connected to leave the palette alone.
    explicit DesktopAppearance(const QDBusConnection& bus, QObject* parent = nullptr);

    bool isDark() const { return m_dark; }
    // The portal has answered the first question, or there is none to ask.
    bool hasDesktopAnswered() const;

    // Runs the event loop until the desktop has answered or the limit has passed, so the first
    // frame can already be in the desktop's appearance; a later answer still applies.
    void waitForDesktop(std::chrono::milliseconds limit);

signals:
    void darkChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    AppearancePortal* m_portal;
    bool m_dark = false;
};

} // namespace cordaway
