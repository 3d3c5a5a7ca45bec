#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

#include "LoopbackSocket.h"
#include "async/Wakeup.h"

#include <optional>
#include <stdexcept>

namespace cordaway {

// A socket failure. The connection's owner turns it into the issue that fits the exchange (a
// device that went away, or a server that cannot be reached).
class SocketError : public std::runtime_error {
public:
    explicit SocketError(SocketFailure failure);
    SocketFailure failure;
};

// One TCP connection to an adb server, carrying exactly one exchange of the host protocol.
// Bytes that arrive together with an earlier reply are kept for the next read, so the framing
// never depends on how the network splits the data.
class AdbConnection : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype outputLimit = 65536;

    // The socket outlives the connection.
    explicit AdbConnection(LoopbackSocket* socket);

    // Connects to the server on the loopback address; throws SocketError when that fails, with
    // SocketFailure::refused only when nothing listens there.
    QCoro::Task<void> connectTo(quint16 port);

    QCoro::Task<void> request(const QString& text);
    QCoro::Task<QString> readFrame();
    QCoro::Task<QString> readOutput();
    QCoro::Task<quint64> readTransportId();
    QCoro::Task<void> waitForDisconnect();
    // Ends the connection at once; a pending read meets the end of the stream.
    void abort();

private:
    QCoro::Task<std::optional<QByteArray>> nextChunk();
    QCoro::Task<QByteArray> readBytes(qsizetype count);
    QCoro::Task<QString> read(qsizetype count);
    QCoro::Task<void> flush();
    void throwIfBroken() const;

    LoopbackSocket* m_socket;
    QByteArray m_chunk;
    qsizetype m_offset = 0;
    Wakeup m_wakeup;
};

} // namespace cordaway
