#include "LanguagePreference.h"

namespace cordaway {

QCoro::Task<std::optional<QString>> readSavedLanguageTag(PreferencesStore& store) {
    // An unreadable preference must not keep the app from starting; it follows the system.
    try {
        co_return co_await store.readText(languageTagKey);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> saveLanguageTag(PreferencesStore& store, std::optional<QString> tag) {
    if (tag) {
        co_await store.writeText(languageTagKey, *tag);
    } else {
        co_await store.remove(languageTagKey);
    }
}

} // namespace cordaway
