#pragma once

#include "PreferencesStore.h"

namespace cordaway {

// The preferences in the application's default QSettings: on macOS the standard user defaults
// of the bundle, elsewhere the platform's usual place for the organization and application set
// on QCoreApplication.
class SettingsPreferences : public PreferencesStore {
public:
    QCoro::Task<std::optional<QString>> readText(QString key) override;
    QCoro::Task<void> writeText(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
};

} // namespace cordaway
