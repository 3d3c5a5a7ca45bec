#include "MessageKeys.h"

#include <algorithm>

namespace cordaway {

namespace {

QList<MessageKeyInfo> makeMessageKeys() {
#define CORDAWAY_PLAIN_INFO(key) {MessageKey::key, QLatin1String(#key), {}},
#define CORDAWAY_TEXT_INFO(key, parameter)                                                         \
    {MessageKey::key, QLatin1String(#key), {QLatin1String(#parameter)}},
#define CORDAWAY_COUNT_INFO(key, first, second)                                                    \
    {MessageKey::key, QLatin1String(#key), {QLatin1String(#first), QLatin1String(#second)}},
#define CORDAWAY_PLURAL_INFO(key, parameter)                                                       \
    {MessageKey::key, QLatin1String(#key), {QLatin1String(#parameter)}, true},
    return {CORDAWAY_PLAIN_MESSAGES(CORDAWAY_PLAIN_INFO) CORDAWAY_TEXT_MESSAGES(CORDAWAY_TEXT_INFO)
                CORDAWAY_COUNT_MESSAGES(CORDAWAY_COUNT_INFO)
                    CORDAWAY_PLURAL_MESSAGES(CORDAWAY_PLURAL_INFO)};
#undef CORDAWAY_PLAIN_INFO
#undef CORDAWAY_TEXT_INFO
#undef CORDAWAY_COUNT_INFO
#undef CORDAWAY_PLURAL_INFO
}

} // namespace

const QList<MessageKeyInfo>& messageKeys() {
    static const QList<MessageKeyInfo> keys = makeMessageKeys();
    return keys;
}

// The list is in enumerator order, so a key is its own index.
const MessageKeyInfo& messageKeyInfo(MessageKey key) {
    return messageKeys().at(static_cast<qsizetype>(key));
}

std::optional<MessageKey> messageKeyNamed(QStringView name) {
    const QList<MessageKeyInfo>& keys = messageKeys();
    const auto found = std::find_if(keys.begin(), keys.end(),
                                    [&](const MessageKeyInfo& info) { return info.name == name; });
    if (found == keys.end()) {
        return std::nullopt;
    }
    return found->key;
}

} // namespace cordaway
