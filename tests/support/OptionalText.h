#pragma once

#include <QString>

#include <optional>

namespace cordaway::testing {

// In a table of cases an empty text stands for none.
inline std::optional<QString> optionalText(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace cordaway::testing
