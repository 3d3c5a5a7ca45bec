#include "SupportedLocale.h"

namespace cordaway {

namespace {

QString joined(const SupportedLocale& locale, QChar separator) {
    return locale.region.isEmpty() ? locale.language : locale.language + separator + locale.region;
}

QList<SupportedLocale> makeSupportedLocales() {
    static constexpr const char* names[] = {
        "af",    "am", "ar", "as", "az", "be",    "bg", "bn",    "bs",    "ca", "cs",  "cy",
        "da",    "de", "el", "en", "es", "es_US", "et", "eu",    "fa",    "fi", "fil", "fr",
        "fr_CA", "gl", "gu", "he", "hi", "hr",    "hu", "hy",    "id",    "is", "it",  "ja",
        "ka",    "kk", "km", "kn", "ko", "ky",    "lo", "lt",    "lv",    "mk", "ml",  "mn",
        "mr",    "ms", "my", "nb", "ne", "nl",    "no", "or",    "pa",    "pl", "ps",  "pt",
        "pt_BR", "ro", "ru", "si", "sk", "sl",    "sq", "sr",    "sv",    "sw", "ta",  "te",
        "th",    "tr", "uk", "ur", "uz", "vi",    "zh", "zh_HK", "zh_TW", "zu",
    };
    QList<SupportedLocale> locales;
    for (const char* name : names) {
        const QStringList parts = QString::fromLatin1(name).split(u'_');
        locales.append({parts.first(), parts.value(1)});
    }
    return locales;
}

} // namespace

QString SupportedLocale::tag() const {
    return joined(*this, u'-');
}

QString SupportedLocale::localeName() const {
    return joined(*this, u'_');
}

const QList<SupportedLocale>& supportedLocales() {
    static const QList<SupportedLocale> locales = makeSupportedLocales();
    return locales;
}

} // namespace cordaway
