#pragma once

#include "platform/PreferencesStore.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace cordaway {

// The one user setting: the tag of the chosen interface language, absent while the system's
// languages are followed.
inline const QString languageTagKey = QStringLiteral("languageTag");

// The saved tag; none when there is none or it cannot be read for any reason.
QCoro::Task<std::optional<QString>> readSavedLanguageTag(PreferencesStore& store);

// Stores the tag, or removes the key for none.
QCoro::Task<void> saveLanguageTag(PreferencesStore& store, std::optional<QString> tag);

} // namespace cordaway
