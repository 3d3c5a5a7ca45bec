#pragma once

#include <QLatin1String>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace cordaway {

// The CLDR plural categories, which also name the forms of a plural message.
enum class PluralForm {
    zero,
    one,
    two,
    few,
    many,
    other,
};

// The texts of one plural message, by form; every message has at least zero and other.
using PluralForms = QMap<PluralForm, QString>;

QLatin1String pluralFormName(PluralForm form);

std::optional<PluralForm> pluralFormNamed(QStringView name);

const QList<PluralForm>& allPluralForms();

} // namespace cordaway
