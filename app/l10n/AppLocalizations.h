#pragma once

#include "CatalogueTexts.h"
#include "MessageKeys.h"
#include "PluralRules.h"

#include <QObject>
#include <QString>

namespace cordaway {

// The message catalogue of one locale: one property per key without parameters, one method
// per key with parameters, reachable alike from C++ and from the screens. Made by
// lookupAppLocalizations; it never changes, a new locale gets a new object.
class AppLocalizations : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString localeName READ localeName CONSTANT)
#define CORDAWAY_MESSAGE_PROPERTY(key) Q_PROPERTY(QString key READ key CONSTANT)
    CORDAWAY_PLAIN_MESSAGES(CORDAWAY_MESSAGE_PROPERTY)
#undef CORDAWAY_MESSAGE_PROPERTY

public:
    AppLocalizations(QString localeName, CatalogueTexts texts, QObject* parent = nullptr);

    // The catalogue locale's canonical name: "en", "nb", "pt_BR".
    QString localeName() const {
        return m_localeName;
    }

#define CORDAWAY_MESSAGE_GETTER(key)                                                               \
    QString key() const {                                                                          \
        return m_texts.texts.value(MessageKey::key);                                               \
    }
    CORDAWAY_PLAIN_MESSAGES(CORDAWAY_MESSAGE_GETTER)
#undef CORDAWAY_MESSAGE_GETTER

#define CORDAWAY_TEXT_MESSAGE(key, parameter)                                                      \
    Q_INVOKABLE QString key(const QString& parameter) const;
    CORDAWAY_TEXT_MESSAGES(CORDAWAY_TEXT_MESSAGE)
#undef CORDAWAY_TEXT_MESSAGE

#define CORDAWAY_COUNT_MESSAGE(key, first, second)                                                 \
    Q_INVOKABLE QString key(int first, int second) const;
    CORDAWAY_COUNT_MESSAGES(CORDAWAY_COUNT_MESSAGE)
#undef CORDAWAY_COUNT_MESSAGE

#define CORDAWAY_PLURAL_MESSAGE(key, parameter) Q_INVOKABLE QString key(int parameter) const;
    CORDAWAY_PLURAL_MESSAGES(CORDAWAY_PLURAL_MESSAGE)
#undef CORDAWAY_PLURAL_MESSAGE

    // The text of a key without parameters, by its name ("macMenuCopy"); a null string for a
    // name that is not such a key.
    Q_INVOKABLE QString text(const QString& key) const;

private:
    QString pluralText(MessageKey key, int count) const;

    QString m_localeName;
    CatalogueTexts m_texts;
    PluralRules m_pluralRules;
};

} // namespace cordaway
