#include "AppearancePortal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

#include <optional>

namespace cordaway {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
// ReadOne came with version 2 of the interface; older portals only have Read, whose value
// arrives wrapped in one more variant.
const QString readOneMethod = QStringLiteral("ReadOne");
const QString readMethod = QStringLiteral("Read");
const QString unknownMethodError = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");

bool isText(const QVariant& value, const QString& expected) {
    return value.typeId() == QMetaType::QString && value.toString() == expected;
}

// The setting is a uint32: 1 prefers dark, 2 light, and anything else is no preference. A value
// of another type is not a setting at all.
std::optional<AppearancePortal::ColorScheme> colorSchemeFrom(QVariant value) {
    using ColorScheme = AppearancePortal::ColorScheme;
    for (int unwrapped = 0;
         unwrapped < 2 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++unwrapped) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    if (value.typeId() != QMetaType::UInt) {
        return std::nullopt;
    }
    switch (value.toUInt()) {
    case 1:
        return ColorScheme::preferDark;
    case 2:
        return ColorScheme::preferLight;
    default:
        return ColorScheme::noPreference;
    }
}

} // namespace

AppearancePortal::AppearancePortal(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus) {
    if (!m_bus.isConnected()) {
        finishAnswer();
        return;
    }
    // Only the portal's own signals count: QtDBus matches them to the service's owner.
    m_bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
                  this, SLOT(settingChanged(QDBusMessage)));
    read(readOneMethod);
}

void AppearancePortal::read(const QString& method) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, method);
    call << appearanceNamespace << colorSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher* finished) { readFinished(finished, method); });
}

void AppearancePortal::readFinished(QDBusPendingCallWatcher* watcher, const QString& method) {
    watcher->deleteLater();
    const QDBusMessage reply = watcher->reply();
    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (method == readOneMethod && reply.errorName() == unknownMethodError) {
            read(readMethod);
            return;
        }
    } else if (!m_answered && reply.arguments().size() == 1) {
        // A change signalled while the question was under way is newer than the answer.
        accept(reply.arguments().first());
    }
    finishAnswer();
}

void AppearancePortal::settingChanged(const QDBusMessage& signal) {
    const QVariantList arguments = signal.arguments();
    if (arguments.size() != 3 || !isText(arguments.at(0), appearanceNamespace) ||
        !isText(arguments.at(1), colorSchemeKey)) {
        return;
    }
    if (accept(arguments.at(2))) {
        finishAnswer();
    }
}

bool AppearancePortal::accept(const QVariant& value) {
    const std::optional<ColorScheme> scheme = colorSchemeFrom(value);
    if (!scheme) {
        return false;
    }
    if (*scheme != m_colorScheme) {
        m_colorScheme = *scheme;
        emit colorSchemeChanged();
    }
    return true;
}

void AppearancePortal::finishAnswer() {
    if (m_answered) {
        return;
    }
    m_answered = true;
    emit answered();
}

} // namespace cordaway
