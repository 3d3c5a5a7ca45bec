#pragma once

#include "AppLocalizations.h"
#include "SupportedLocale.h"

#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace cordaway {

// A catalogue was asked for a language it has no texts for.
class UnsupportedLocaleError : public std::runtime_error {
public:
    explicit UnsupportedLocaleError(const QString& locale);
};

// The catalogue locale whose texts serve a locale ("es_MX" is served by "es", "zh_Hant_HK" by
// "zh_HK", "iw" by "he"); none for a language the catalogue lacks. Scripts play no part.
std::optional<SupportedLocale> catalogueLocaleFor(const QString& locale);

// True exactly when the locale's language is one of the catalogue's languages.
bool isSupported(const QString& locale);

// A new catalogue for a locale name or BCP 47 tag. Throws UnsupportedLocaleError for a language
// the catalogue lacks, and CatalogueDataError when a file of `catalogueDirectory` is broken.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& locale);
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& locale,
                                                         const QString& catalogueDirectory);

} // namespace cordaway
