#pragma once

#include <QLatin1String>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

namespace cordaway {

// In a namespace of its own because moc gives each namespace one meta-object, the one that names
// the enumerators; the rest of the code says cordaway::PluralForm.
namespace plural_form {
Q_NAMESPACE

// The CLDR plural categories, which also name the forms of a plural message: each enumerator's
// name is the category's, as ICU and the catalogue files write it.
enum class PluralForm {
    zero,
    one,
    two,
    few,
    many,
    other,
};
Q_ENUM_NS(PluralForm)

} // namespace plural_form

using plural_form::PluralForm;

// The texts of one plural message, by form; every message has at least zero and other.
using PluralForms = QMap<PluralForm, QString>;

QLatin1String pluralFormName(PluralForm form);

// The form with exactly this name; none for any other text.
std::optional<PluralForm> pluralFormNamed(QStringView name);

} // namespace cordaway
