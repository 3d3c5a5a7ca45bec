#pragma once

#include "platform/SettingsPreferences.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace cordaway::testing {

// The real preferences, in a folder of the test process's own, so the user's own settings are
// never touched; emptied for each caller, so what one test remembered does not reach the next.
inline SettingsPreferences& temporaryPreferences() {
    static QTemporaryDir folder;
    static const bool placed = [] {
        if (QCoreApplication::organizationName().isEmpty()) {
            QCoreApplication::setOrganizationName(QStringLiteral("CordawayTest"));
        }
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    Q_UNUSED(placed)
    static SettingsPreferences preferences;
    QSettings().clear();
    return preferences;
}

} // namespace cordaway::testing
