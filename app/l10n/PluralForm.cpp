#include "PluralForm.h"

namespace cordaway {

QLatin1String pluralFormName(PluralForm form) {
    switch (form) {
    case PluralForm::zero:
        return QLatin1String("zero");
    case PluralForm::one:
        return QLatin1String("one");
    case PluralForm::two:
        return QLatin1String("two");
    case PluralForm::few:
        return QLatin1String("few");
    case PluralForm::many:
        return QLatin1String("many");
    case PluralForm::other:
        break;
    }
    return QLatin1String("other");
}

std::optional<PluralForm> pluralFormNamed(QStringView name) {
    for (const PluralForm form : allPluralForms()) {
        if (pluralFormName(form) == name)
            return form;
    }
    return std::nullopt;
}

const QList<PluralForm>& allPluralForms() {
    static const QList<PluralForm> forms{PluralForm::zero, PluralForm::one,  PluralForm::two,
                                         PluralForm::few,  PluralForm::many, PluralForm::other};
    return forms;
}

} // namespace cordaway
