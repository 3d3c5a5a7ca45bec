#pragma once

#include "MessageKeys.h"
#include "PluralForm.h"

#include <QMap>
#include <QString>

namespace cordaway {

// The texts of one catalogue locale, with its language's and English's filling in the keys a
// regional file does not replace. Messages with parameters hold their `{name}` placeholders.
struct CatalogueTexts {
    QMap<MessageKey, QString> texts;
    QMap<MessageKey, PluralForms> pluralTexts;
};

} // namespace cordaway
