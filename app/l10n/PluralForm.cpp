#include "PluralForm.h"

#include <QMetaEnum>

namespace cordaway {

QLatin1String pluralFormName(PluralForm form) {
    return QLatin1String(QMetaEnum::fromType<PluralForm>().valueToKey(int(form)));
}

// Compared name by name: QMetaEnum::keyToValue would also take "cordaway::plural_form::one".
std::optional<PluralForm> pluralFormNamed(QStringView name) {
    const QMetaEnum forms = QMetaEnum::fromType<PluralForm>();
    for (int index = 0; index < forms.keyCount(); ++index) {
        if (QLatin1String(forms.key(index)) == name) {
            return PluralForm(forms.value(index));
        }
    }
    return std::nullopt;
}

} // namespace cordaway
