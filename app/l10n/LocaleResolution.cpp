#include "LocaleResolution.h"

#include "CanonicalLocale.h"

#include <algorithm>

namespace cordaway {

namespace {

std::optional<SupportedLocale> findLocale(const QList<SupportedLocale>& supported,
                                          const SupportedLocale& wanted) {
    const auto found = std::find(supported.begin(), supported.end(), wanted);
    if (found == supported.end()) {
        return std::nullopt;
    }
    return *found;
}

// The script decides before the region: a Hong Kong user who prefers simplified characters
// gets them, and a traditional script with no better region match means Taiwan's texts.
SupportedLocale chineseLocale(const CanonicalLocale& locale) {
    if (locale.script == u"Hans") {
        return {QStringLiteral("zh"), {}};
    }
    if (locale.region == u"HK" || locale.region == u"MO") {
        return {QStringLiteral("zh"), QStringLiteral("HK")};
    }
    if (locale.region == u"TW" || locale.script == u"Hant") {
        return {QStringLiteral("zh"), QStringLiteral("TW")};
    }
    return {QStringLiteral("zh"), {}};
}

// The Serbian catalogue is written in Cyrillic; a reader of Latin-script Serbian ("sh",
// "sr-Latn") is better served by a next preference than by an alphabet not asked for.
bool isLatinSerbian(const CanonicalLocale& locale) {
    return locale.language == u"sr" && locale.script == u"Latn";
}

} // namespace

std::optional<SupportedLocale> localeFromTag(const std::optional<QString>& tag) {
    if (!tag) {
        return std::nullopt;
    }
    const QList<SupportedLocale>& locales = supportedLocales();
    const auto found =
        std::find_if(locales.begin(), locales.end(),
                     [&](const SupportedLocale& locale) { return locale.tag() == *tag; });
    if (found == locales.end()) {
        return std::nullopt;
    }
    return *found;
}

SupportedLocale resolveSystemLocale(const std::optional<QStringList>& preferred,
                                    const QList<SupportedLocale>& supported) {
    for (const QString& tag : preferred.value_or(QStringList())) {
        const CanonicalLocale locale = canonicalLocale(tag);
        if (locale.language.isEmpty() || isLatinSerbian(locale)) {
            continue;
        }
        if (locale.language == u"zh") {
            return chineseLocale(locale);
        }
        if (const auto exact = findLocale(supported, {locale.language, locale.region})) {
            return *exact;
        }
        if (const auto language = findLocale(supported, {locale.language, {}})) {
            return *language;
        }
    }
    return {QStringLiteral("en"), {}};
}

} // namespace cordaway
