#pragma once

#include "l10n/SupportedLocale.h"

#include <QString>
#include <QStringList>

namespace cordaway::testing {

struct LocaleFileCheck {
    // What a translator has to mend, one sentence each.
    QStringList problems;
    // Keys whose text is still the English one.
    QStringList untranslatedKeys;
};

// The keys a locale's file holds: every key for a language, exactly the keys it replaces for a
// regional variant.
QStringList expectedKeys(const SupportedLocale& locale);

// Checks `<directory>/<localeName>.json` against the key list and `<directory>/en.json`.
LocaleFileCheck checkLocaleFile(const QString& directory, const SupportedLocale& locale);

// Facts that hold between locales: the companion app's name is never translated, Norwegian
// "nb" and "no" read alike, and the title is the enable text except in five languages.
QStringList checkCrossLocaleFacts(const QString& directory);

} // namespace cordaway::testing
