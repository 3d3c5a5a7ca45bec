#include "MethodChannelMessenger.h"

#include "async/PendingEvent.h"

#include <coroutine>
#include <exception>

namespace cordaway {

namespace {

// Resumes the awaiting coroutine from the event loop.
struct NextEventLoopTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { resumeLater(handle); }
    void await_resume() const noexcept {}
};

MethodReply answer(const MethodChannelMessenger::Handler& handler, const MethodCall& call) {
    if (!handler) {
        return MethodReply::notImplemented();
    }
    try {
        return handler(call);
    } catch (const std::exception& error) {
        return MethodReply::error(QStringLiteral("handlerFailed"), QString::fromUtf8(error.what()));
    } catch (...) {
        return MethodReply::error(QStringLiteral("handlerFailed"));
    }
}

} // namespace

MethodReply MethodReply::success(QVariant value) {
    MethodReply reply;
    reply.kind = Kind::success;
    reply.value = std::move(value);
    return reply;
}

MethodReply MethodReply::error(QString code, QString message, QVariant details) {
    MethodReply reply;
    reply.kind = Kind::error;
    reply.errorCode = std::move(code);
    reply.errorMessage = std::move(message);
    reply.errorDetails = std::move(details);
    return reply;
}

MethodReply MethodReply::notImplemented() {
    return MethodReply{};
}

void MethodChannelMessenger::setHandler(const QString& channel, Handler handler) {
    if (handler) {
        m_handlers.insert(channel, std::move(handler));
    } else {
        m_handlers.remove(channel);
    }
}

QCoro::Task<MethodReply> MethodChannelMessenger::invoke(QString channel, QString method,
                                                        QVariant arguments) {
    // Taken now: after the wait the messenger may be gone.
    const Handler handler = m_handlers.value(channel);
    co_await NextEventLoopTurn{};
    co_return answer(handler, MethodCall{method, arguments});
}

} // namespace cordaway
