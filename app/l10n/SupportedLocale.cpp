#include "SupportedLocale.h"

namespace cordaway {

namespace {

QString joined(const SupportedLocale& locale, QChar separator) {
    return locale.region.isEmpty() ? locale.language : locale.language + separator + locale.region;
}

// Every locale of the catalogue with the language's own name, which the language menu shows
// the same in every interface language.
struct LocaleEntry {
    const char* localeName;
    const char16_t* ownName;
};

constexpr LocaleEntry localeEntries[] = {
    {"af", u"Afrikaans"},
    {"am", u"አማርኛ"},
    {"ar", u"العربية"},
    {"as", u"অসমীয়া"},
    {"az", u"Azərbaycan"},
    {"be", u"Беларуская"},
    {"bg", u"Български"},
    {"bn", u"বাংলা"},
    {"bs", u"Bosanski"},
    {"ca", u"Català"},
    {"cs", u"Čeština"},
    {"cy", u"Cymraeg"},
    {"da", u"Dansk"},
    {"de", u"Deutsch"},
    {"el", u"Ελληνικά"},
    {"en", u"English"},
    {"es", u"Español"},
    {"es_US", u"Español (Estados Unidos)"},
    {"et", u"Eesti"},
    {"eu", u"Euskara"},
    {"fa", u"فارسی"},
    {"fi", u"Suomi"},
    {"fil", u"Filipino"},
    {"fr", u"Français"},
    {"fr_CA", u"Français (Canada)"},
    {"gl", u"Galego"},
    {"gu", u"ગુજરાતી"},
    {"he", u"עברית"},
    {"hi", u"हिन्दी"},
    {"hr", u"Hrvatski"},
    {"hu", u"Magyar"},
    {"hy", u"Հայերեն"},
    {"id", u"Bahasa Indonesia"},
    {"is", u"Íslenska"},
    {"it", u"Italiano"},
    {"ja", u"日本語"},
    {"ka", u"ქართული"},
    {"kk", u"Қазақ"},
    {"km", u"ខ្មែរ"},
    {"kn", u"ಕನ್ನಡ"},
    {"ko", u"한국어"},
    {"ky", u"Кыргыз"},
    {"lo", u"ລາວ"},
    {"lt", u"Lietuvių"},
    {"lv", u"Latviešu"},
    {"mk", u"Македонски"},
    {"ml", u"മലയാളം"},
    {"mn", u"Монгол"},
    {"mr", u"मराठी"},
    {"ms", u"Melayu"},
    {"my", u"မြန်မာ"},
    {"nb", u"Norsk Bokmål"},
    {"ne", u"नेपाली"},
    {"nl", u"Nederlands"},
    {"no", u"Norsk"},
    {"or", u"ଓଡ଼ିଆ"},
    {"pa", u"ਪੰਜਾਬੀ"},
    {"pl", u"Polski"},
    {"ps", u"پښتو"},
    {"pt", u"Português"},
    {"pt_BR", u"Português (Brasil)"},
    {"ro", u"Română"},
    {"ru", u"Русский"},
    {"si", u"සිංහල"},
    {"sk", u"Slovenčina"},
    {"sl", u"Slovenščina"},
    {"sq", u"Shqip"},
    {"sr", u"Српски"},
    {"sv", u"Svenska"},
    {"sw", u"Kiswahili"},
    {"ta", u"தமிழ்"},
    {"te", u"తెలుగు"},
    {"th", u"ไทย"},
    {"tr", u"Türkçe"},
    {"uk", u"Українська"},
    {"ur", u"اردو"},
    {"uz", u"Oʻzbek"},
    {"vi", u"Tiếng Việt"},
    {"zh", u"简体中文"},
    {"zh_HK", u"繁體中文（香港）"},
    {"zh_TW", u"繁體中文（台灣）"},
    {"zu", u"isiZulu"},
};

QList<SupportedLocale> makeSupportedLocales() {
    QList<SupportedLocale> locales;
    for (const LocaleEntry& entry : localeEntries) {
        const QStringList parts = QString::fromLatin1(entry.localeName).split(u'_');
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

QString SupportedLocale::ownName() const {
    const QString name = localeName();
    for (const LocaleEntry& entry : localeEntries) {
        if (name == QLatin1String(entry.localeName)) {
            return QString::fromUtf16(entry.ownName);
        }
    }
    return {};
}

const QList<SupportedLocale>& supportedLocales() {
    static const QList<SupportedLocale> locales = makeSupportedLocales();
    return locales;
}

} // namespace cordaway
