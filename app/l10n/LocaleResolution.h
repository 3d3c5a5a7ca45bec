#pragma once

#include "SupportedLocale.h"

#include <QStringList>

#include <optional>

namespace cordaway {

// The supported locale saved under this exact tag ("pt-BR"; letter case counts), if any.
std::optional<SupportedLocale> localeFromTag(const std::optional<QString>& tag);

// The locale to show when no language is chosen. `preferred` holds BCP 47 tags in the order the
// system prefers them, as QLocale::uiLanguages() gives them ("de-AT", "zh-Hant-TW", "iw").
// Never fails: English when nothing matches.
SupportedLocale resolveSystemLocale(const std::optional<QStringList>& preferred,
                                    const QList<SupportedLocale>& supported);

} // namespace cordaway
