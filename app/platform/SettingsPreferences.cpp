#include "SettingsPreferences.h"

#include <QSettings>

namespace cordaway {

namespace {

void checkStatus(const QSettings& settings) {
    switch (settings.status()) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        throw PreferencesError("the preferences cannot be accessed");
    case QSettings::FormatError:
        throw PreferencesError("the preferences file is malformed");
    }
}

} // namespace

QCoro::Task<std::optional<QString>> SettingsPreferences::readText(QString key) {
    const QSettings settings;
    checkStatus(settings);
    const QVariant value = settings.value(key);
    if (!value.isValid()) {
        co_return std::nullopt;
    }
    if (value.typeId() != QMetaType::QString) {
        throw PreferencesError("the preference is not a text");
    }
    co_return value.toString();
}

QCoro::Task<void> SettingsPreferences::writeText(QString key, QString value) {
    QSettings settings;
    settings.setValue(key, value);
    settings.sync();
    checkStatus(settings);
    co_return;
}

QCoro::Task<void> SettingsPreferences::remove(QString key) {
    QSettings settings;
    settings.remove(key);
    settings.sync();
    checkStatus(settings);
    co_return;
}

} // namespace cordaway
