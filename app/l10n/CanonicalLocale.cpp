#include "CanonicalLocale.h"

#include <unicode/locid.h>

namespace cordaway {

namespace {

// BCP 47 first, since it also knows extensions and extended language subtags; what it refuses
// ("en_GB", "C", "de_DE.UTF-8") is read as an ICU locale name.
icu::Locale parsedLocale(const QByteArray& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(text.constData(), status);
    if (U_SUCCESS(status) && !locale.isBogus()) {
        return locale;
    }
    return icu::Locale(text.constData());
}

} // namespace

CanonicalLocale canonicalLocale(const QString& locale) {
    icu::Locale parsed = parsedLocale(locale.toLatin1());
    UErrorCode status = U_ZERO_ERROR;
    parsed.canonicalize(status);
    if (U_FAILURE(status) || parsed.isBogus()) {
        return {};
    }
    return {QString::fromLatin1(parsed.getLanguage()), QString::fromLatin1(parsed.getScript()),
            QString::fromLatin1(parsed.getCountry())};
}

} // namespace cordaway
