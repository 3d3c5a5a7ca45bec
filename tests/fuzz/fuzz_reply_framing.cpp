// The host protocol's framing as the bridge reads it from a real socket: the status word, the
// hex length and its frame, the raw output of a service, the transport id. Whatever the server
// sends, the exchange ends, and it reads the same whether the bytes arrive at once or split at
// any byte.

#include "FuzzSupport.h"

#include "adb/AdbConnection.h"
#include "adb/AdbIssue.h"
#include "adb/LoopbackSocket.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace cordaway;

// What the bridge reads after its request, as it does for each kind of service.
enum class Reading { status, frame, frames, output, transportId, count };

struct Outcome {
    QStringList values;
    std::optional<AdbIssue> issue;
    std::optional<SocketFailure> socketFailure;

    bool operator==(const Outcome&) const = default;
    QString described() const {
        return values.join(u'|') + QStringLiteral(" issue ") +
               QString::number(issue ? int(*issue) : -1) + QStringLiteral(" socket ") +
               QString::number(socketFailure ? int(*socketFailure) : -1);
    }
};

// The server's end: one listening socket on the loopback address for the whole run.
class Listener {
public:
    Listener() {
        m_descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        const bool listening =
            m_descriptor >= 0 &&
            ::bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(m_descriptor, 4) == 0 &&
            ::getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        fuzz::require(listening, "the fuzz target listens on the loopback address");
        m_port = ntohs(address.sin_port);
    }
    quint16 port() const { return m_port; }
    int accept() const { return ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC); }

private:
    int m_descriptor = -1;
    quint16 m_port = 0;
};

void sendAll(int descriptor, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t sent = ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        bytes = bytes.sliced(sent);
    }
}

// A socket closed with unread bytes resets the connection: the request is read first, so the
// reply ends in order.
void closeInOrder(int descriptor) {
    char request[256];
    while (::recv(descriptor, request, sizeof(request), MSG_DONTWAIT) > 0) {
    }
    ::shutdown(descriptor, SHUT_WR);
    ::close(descriptor);
}

QCoro::Task<QStringList> readAfterStatus(AdbConnection& connection, Reading reading) {
    switch (reading) {
    case Reading::frame:
        co_return QStringList{co_await connection.readFrame()};
    case Reading::frames: {
        // A tracking service's frames, until the stream ends.
        QStringList frames;
        for (int i = 0; i < 64; ++i) {
            frames.append(co_await connection.readFrame());
        }
        co_return frames;
    }
    case Reading::output:
        co_return QStringList{co_await connection.readOutput()};
    case Reading::transportId:
        co_return QStringList{QString::number(co_await connection.readTransportId())};
    default:
        co_return QStringList{};
    }
}

QCoro::Task<Outcome> readExchange(AdbConnection& connection, Reading reading) {
    Outcome outcome;
    try {
        co_await connection.request(QStringLiteral("host:version"));
        outcome.values = co_await readAfterStatus(connection, reading);
    } catch (const AdbFailure& failure) {
        outcome.issue = failure.issue;
        outcome.values.append(failure.serverMessage);
    } catch (const SocketError& error) {
        outcome.socketFailure = error.failure;
    }
    co_return outcome;
}

Outcome exchange(const Listener& listener, const QByteArray& reply, qsizetype split,
                 Reading reading) {
    LoopbackSocket socket;
    AdbConnection connection(&socket);
    QCoro::waitFor(connection.connectTo(listener.port()));
    const int peer = listener.accept();
    fuzz::require(peer >= 0, "the fuzz target accepts the connection");
    sendAll(peer, QByteArrayView(reply).first(split));
    // Started at once: it takes the first part before the rest is sent.
    QCoro::Task<Outcome> reader = readExchange(connection, reading);
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
    }
    sendAll(peer, QByteArrayView(reply).sliced(split));
    closeInOrder(peer);
    return QCoro::waitFor(reader);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ensureApplication();
    static const Listener listener;
    const QByteArray input = fuzz::bytesOf(data, size);
    if (input.size() < 2) {
        return 0;
    }
    const auto reading = static_cast<Reading>(static_cast<unsigned char>(input[0]) %
                                              static_cast<int>(Reading::count));
    const QByteArray reply = input.mid(2);
    const qsizetype split = static_cast<unsigned char>(input[1]) % (reply.size() + 1);

    const Outcome whole = exchange(listener, reply, reply.size(), reading);
    const Outcome parts = exchange(listener, reply, split, reading);
    fuzz::require(whole == parts, "the reply reads the same however it is split",
                  whole.described() + QStringLiteral("\n--\n") + parts.described());
    for (const QString& value : whole.values) {
        fuzz::require(value.size() <= AdbConnection::outputLimit,
                      "what is read stays within the output limit");
    }
    return 0;
}
