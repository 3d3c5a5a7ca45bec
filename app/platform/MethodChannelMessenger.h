#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace cordaway {

// One call on a named channel. Only values cross a channel: arguments and replies are copied.
struct MethodCall {
    QString method;
    QVariant arguments;
};

// The answer to a method call: success with a value, an error, or not implemented.
struct MethodReply {
    enum class Kind {
        success,
        error,
        notImplemented,
    };

    Kind kind = Kind::notImplemented;
    QVariant value;
    // With error only.
    QString errorCode;
    QString errorMessage;
    QVariant errorDetails;

    static MethodReply success(QVariant value = {});
    static MethodReply error(QString code, QString message = {}, QVariant details = {});
    static MethodReply notImplemented();
};

// The in-process messenger between the app core and its host: the host installs one handler per
// channel name, the app invokes methods on it. Calls are delivered from the event loop, never
// inside invoke, as they would be across a real platform boundary.
class MethodChannelMessenger : public QObject {
    Q_OBJECT
public:
    // Answers at once; an exception it throws becomes an error reply.
    using Handler = std::function<MethodReply(const MethodCall&)>;

    using QObject::QObject;

    // An empty handler removes the channel's handler.
    void setHandler(const QString& channel, Handler handler);

    // A channel without handler answers not implemented.
    QCoro::Task<MethodReply> invoke(QString channel, QString method, QVariant arguments = {});

private:
    QHash<QString, Handler> m_handlers;
};

} // namespace cordaway
