#pragma once

#include <QString>

namespace cordaway {

// A locale's language, script and region with deprecated codes replaced by their current ones
// ("iw" is "he", "mo" is "ro", region "BU" is "MM"). Empty parts were absent or unreadable.
struct CanonicalLocale {
    QString language;
    QString script;
    QString region;
};

// Reads a BCP 47 tag ("zh-Hant-TW", "es-419") or a locale name ("zh_Hant_HK", "en_GB",
// "de_DE.UTF-8").
CanonicalLocale canonicalLocale(const QString& locale);

} // namespace cordaway
