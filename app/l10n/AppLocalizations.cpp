#include "AppLocalizations.h"

#include "MessageFormat.h"

namespace cordaway {

AppLocalizations::AppLocalizations(QString localeName, CatalogueTexts texts, QObject* parent)
    : QObject(parent)
    , m_localeName(std::move(localeName))
    , m_texts(std::move(texts))
    , m_pluralRules(m_localeName) {}

// Integers are always ASCII digits without grouping: QString::number ignores the locale.
#define CORDAWAY_TEXT_MESSAGE(key, parameter)                                                      \
    QString AppLocalizations::key(const QString& parameter) const {                                \
        return formatMessage(m_texts.texts.value(MessageKey::key),                                 \
                             {{QLatin1String(#parameter), parameter}});                            \
    }
CORDAWAY_TEXT_MESSAGES(CORDAWAY_TEXT_MESSAGE)
#undef CORDAWAY_TEXT_MESSAGE

#define CORDAWAY_COUNT_MESSAGE(key, first, second)                                                 \
    QString AppLocalizations::key(int first, int second) const {                                   \
        return formatMessage(m_texts.texts.value(MessageKey::key),                                 \
                             {{QLatin1String(#first), QString::number(first)},                     \
                              {QLatin1String(#second), QString::number(second)}});                 \
    }
CORDAWAY_COUNT_MESSAGES(CORDAWAY_COUNT_MESSAGE)
#undef CORDAWAY_COUNT_MESSAGE

#define CORDAWAY_PLURAL_MESSAGE(key, parameter)                                                    \
    QString AppLocalizations::key(int parameter) const {                                           \
        return formatMessage(pluralText(MessageKey::key, parameter),                               \
                             {{QLatin1String(#parameter), QString::number(parameter)}});           \
    }
CORDAWAY_PLURAL_MESSAGES(CORDAWAY_PLURAL_MESSAGE)
#undef CORDAWAY_PLURAL_MESSAGE

QString AppLocalizations::text(const QString& key) const {
    const std::optional<MessageKey> found = messageKeyNamed(key);
    if (!found || !messageKeyInfo(*found).parameters.isEmpty()) {
        return {};
    }
    return m_texts.texts.value(*found);
}

QString AppLocalizations::pluralText(MessageKey key, int count) const {
    const PluralForms forms = m_texts.pluralTexts.value(key);
    return forms.value(m_pluralRules.formFor(count, forms.keys()));
}

} // namespace cordaway
