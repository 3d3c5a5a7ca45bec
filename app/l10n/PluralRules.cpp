#include "PluralRules.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>

namespace cordaway {

struct PluralRules::Rules {
    // Null when ICU has no rules at all; every count is then "other".
    std::unique_ptr<icu::PluralRules> icuRules;
};

namespace {

PluralForm formFromKeyword(const icu::UnicodeString& keyword) {
    std::string name;
    keyword.toUTF8String(name);
    return pluralFormNamed(QString::fromStdString(name)).value_or(PluralForm::other);
}

PluralForm firstAvailable(const QList<PluralForm>& available,
                          std::initializer_list<PluralForm> wanted) {
    for (const PluralForm form : wanted) {
        if (available.contains(form)) {
            return form;
        }
    }
    return PluralForm::other;
}

} // namespace

PluralRules::PluralRules(const QString& localeName)
    : m_rules(std::make_unique<Rules>()) {
    UErrorCode status = U_ZERO_ERROR;
    m_rules->icuRules.reset(
        icu::PluralRules::forLocale(icu::Locale(localeName.toLatin1().constData()), status));
    if (U_FAILURE(status)) {
        m_rules->icuRules.reset();
    }
}

PluralRules::PluralRules(PluralRules&&) noexcept = default;
PluralRules& PluralRules::operator=(PluralRules&&) noexcept = default;
PluralRules::~PluralRules() = default;

PluralForm PluralRules::category(int count) const {
    if (!m_rules->icuRules) {
        return PluralForm::other;
    }
    return formFromKeyword(m_rules->icuRules->select(static_cast<int32_t>(count)));
}

QList<PluralForm> PluralRules::categories() const {
    if (!m_rules->icuRules) {
        return {PluralForm::other};
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::StringEnumeration> keywords(m_rules->icuRules->getKeywords(status));
    QList<PluralForm> forms;
    while (U_SUCCESS(status) && keywords) {
        const icu::UnicodeString* keyword = keywords->snext(status);
        if (!keyword) {
            break;
        }
        forms.append(formFromKeyword(*keyword));
    }
    return forms;
}

PluralForm PluralRules::formFor(int count, const QList<PluralForm>& available) const {
    if (count == 0) {
        return PluralForm::zero;
    }
    if (count == 1 && available.contains(PluralForm::one)) {
        return PluralForm::one;
    }
    if (count == 2 && available.contains(PluralForm::two)) {
        return PluralForm::two;
    }
    switch (category(count)) {
    case PluralForm::zero:
        // Latvian puts 10, 20, 30 … in the zero category; the zero form says that nothing is
        // selected, so any count but 0 takes the other form.
        return PluralForm::other;
    case PluralForm::one:
        return firstAvailable(available, {PluralForm::one});
    case PluralForm::two:
        return firstAvailable(available, {PluralForm::two, PluralForm::few});
    case PluralForm::few:
        return firstAvailable(available, {PluralForm::few});
    case PluralForm::many:
        return firstAvailable(available, {PluralForm::many});
    case PluralForm::other:
        break;
    }
    return PluralForm::other;
}

} // namespace cordaway
