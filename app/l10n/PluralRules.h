#pragma once

#include "PluralForm.h"

#include <QList>
#include <QString>

#include <memory>

namespace cordaway {

// CLDR plural rules of one catalogue locale, and the choice of a plural message's form.
class PluralRules {
public:
    explicit PluralRules(const QString& localeName);
    PluralRules(PluralRules&&) noexcept;
    PluralRules& operator=(PluralRules&&) noexcept;
    ~PluralRules();

    PluralForm category(int count) const;

    // The categories the locale's rules use, also those only fractions reach.
    QList<PluralForm> categories() const;

    // The form to show for count, among the forms the message has (zero and other always).
    PluralForm formFor(int count, const QList<PluralForm>& available) const;

private:
    struct Rules;
    std::unique_ptr<Rules> m_rules;
};

} // namespace cordaway
