#include "SettingsChannel.h"

namespace cordaway {

QCoro::Task<std::optional<QString>> requestSandboxHome(MethodChannelMessenger& messenger) {
    const MethodReply reply = co_await messenger.invoke(settingsChannel, sandboxHomeMethod);
    if (reply.kind != MethodReply::Kind::success || reply.value.typeId() != QMetaType::QString) {
        co_return std::nullopt;
    }
    co_return reply.value.toString();
}

} // namespace cordaway
