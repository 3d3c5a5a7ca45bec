#pragma once

#include <QList>
#include <QString>

namespace cordaway {

// One locale the message catalogue has texts for. Only five carry a region; none has a script.
struct SupportedLocale {
    QString language;
    QString region;

    // The BCP 47 form saved in the preferences: "pt-BR".
    QString tag() const;
    // The catalogue's form, which also names its data file: "pt_BR".
    QString localeName() const;
    // The language's own name, as the language menu lists it: "Português (Brasil)"; empty for a
    // locale that is not supported.
    QString ownName() const;

    bool operator==(const SupportedLocale&) const = default;
};

// The 82 locales of the catalogue, alphabetical by language, each regional variant right after
// its language.
const QList<SupportedLocale>& supportedLocales();

} // namespace cordaway
