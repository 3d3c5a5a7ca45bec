#include "DesktopAppearance.h"

#include "AppearancePortal.h"

#include <QDBusConnection>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPalette>
#include <QTimer>

namespace cordaway {

namespace {

QDBusConnection desktopBus() {
#ifdef Q_OS_MACOS
    return QDBusConnection(QString());
#else
    return QDBusConnection::sessionBus();
#endif
}

bool paletteIsDark() {
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool darkUnder(AppearancePortal::ColorScheme scheme) {
    switch (scheme) {
    case AppearancePortal::ColorScheme::preferDark:
        return true;
    case AppearancePortal::ColorScheme::preferLight:
        return false;
    case AppearancePortal::ColorScheme::noPreference:
        break;
    }
    return paletteIsDark();
}

} // namespace

DesktopAppearance::DesktopAppearance(QObject* parent)
    : DesktopAppearance(desktopBus(), parent) {}

DesktopAppearance::DesktopAppearance(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_portal(new AppearancePortal(bus, this)) {
    connect(m_portal, &AppearancePortal::colorSchemeChanged, this, &DesktopAppearance::update);
    QGuiApplication::instance()->installEventFilter(this);
    update();
}

bool DesktopAppearance::hasDesktopAnswered() const {
    return m_portal->hasAnswered();
}

void DesktopAppearance::waitForDesktop(std::chrono::milliseconds limit) {
    if (hasDesktopAnswered()) {
        return;
    }
    QEventLoop loop;
    connect(m_portal, &AppearancePortal::answered, &loop, &QEventLoop::quit);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
}

bool DesktopAppearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QGuiApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange) {
        update();
    }
    return false;
}

void DesktopAppearance::update() {
    const bool dark = darkUnder(m_portal->colorScheme());
    if (dark != m_dark) {
        m_dark = dark;
        emit darkChanged();
    }
}

} // namespace cordaway
