#include "AppLocalizationsLookup.h"

#include "CanonicalLocale.h"
#include "CatalogueLoader.h"

namespace cordaway {

namespace {

std::string unsupportedLocaleMessage(const QString& locale) {
    return QStringLiteral(
               "AppLocalizations.delegate failed to load unsupported locale \"%1\". The catalogue "
               "build most likely left this locale out; please report it with a sample that "
               "reproduces it and the catalogue build configuration that was used.")
        .arg(locale)
        .toStdString();
}

} // namespace

UnsupportedLocaleError::UnsupportedLocaleError(const QString& locale)
    : std::runtime_error(unsupportedLocaleMessage(locale)) {}

std::optional<SupportedLocale> catalogueLocaleFor(const QString& locale) {
    const CanonicalLocale canonical = canonicalLocale(locale);
    // The five regional variants first; any other region falls back to its language.
    for (const SupportedLocale& candidate : {SupportedLocale{canonical.language, canonical.region},
                                             SupportedLocale{canonical.language, {}}}) {
        if (supportedLocales().contains(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool isSupported(const QString& locale) {
    return catalogueLocaleFor(locale).has_value();
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& locale) {
    return lookupAppLocalizations(locale, builtInCatalogueDirectory());
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& locale,
                                                         const QString& catalogueDirectory) {
    const std::optional<SupportedLocale> catalogueLocale = catalogueLocaleFor(locale);
    if (!catalogueLocale) {
        throw UnsupportedLocaleError(locale);
    }
    return std::make_unique<AppLocalizations>(
        catalogueLocale->localeName(), loadCatalogueTexts(*catalogueLocale, catalogueDirectory));
}

} // namespace cordaway
