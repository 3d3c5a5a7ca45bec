#pragma once

#include "l10n/AppLocalizations.h"

#include <functional>
#include <memory>

namespace cordaway::cli {

// The catalogue, loaded when a text is first needed: a listing in JSON needs none.
class LazyTexts {
public:
    using Loader = std::function<std::unique_ptr<AppLocalizations>()>;

    explicit LazyTexts(Loader load)
        : m_load(std::move(load)) {}

    const AppLocalizations& get() {
        if (!m_texts) {
            m_texts = m_load();
        }
        return *m_texts;
    }

private:
    Loader m_load;
    std::unique_ptr<AppLocalizations> m_texts;
};

} // namespace cordaway::cli
