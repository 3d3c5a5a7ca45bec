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

// adb comes with the download elsewhere; on Linux it comes from a package or an Android SDK, so
// a missing adb is reported with that advice wherever its message is shown.
CatalogueTexts withPlatformWording(CatalogueTexts texts) {
#ifdef Q_OS_LINUX
    texts.texts.insert(MessageKey::missingAdb, texts.texts.value(MessageKey::missingAdbLinux));
#endif
    return texts;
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
        catalogueLocale->localeName(),
        withPlatformWording(loadCatalogueTexts(*catalogueLocale, catalogueDirectory)));
}

} // namespace cordaway
