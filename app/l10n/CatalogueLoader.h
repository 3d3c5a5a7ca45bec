#pragma once

#include "CatalogueTexts.h"
#include "SupportedLocale.h"

#include <QString>

#include <stdexcept>

namespace cordaway {

// A catalogue file that is missing, unreadable or not of the catalogue's shape. The library's
// own files are checked when it is built, so this is a fault of the build, not of the user.
class CatalogueDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the library keeps its catalogue: one JSON file per locale name.
QString builtInCatalogueDirectory();

// English, then the locale's language, then its regional file, each replacing the keys it has.
// Throws CatalogueDataError.
CatalogueTexts loadCatalogueTexts(const SupportedLocale& locale, const QString& directory);

} // namespace cordaway
