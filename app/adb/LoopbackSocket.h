#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>
#include <optional>

class QSocketNotifier;

namespace cordaway {

// Why a socket stopped working. The peer closing its end in order is no failure: it is how a
// service's output ends.
enum class SocketFailure {
    refused,      // nothing listens on the port
    closedByPeer, // written to after the peer had gone
    reset,        // the peer reset the connection (RST)
    other,
};

// A non-blocking TCP client to a port on the IPv4 loopback address, driven by the event loop on
// plain POSIX sockets, for two reasons. QtNetwork would load about eleven more libraries at the
// start of every command-line run, a noticeable part of a one-shot command's time. And Qt 6.4's
// QTcpSocket reports a reset by the peer exactly as it reports an orderly close, so a reply cut
// off by a reset reads as complete: that is how a cut read once sent a device the switch to
// TCP/IP. Here a reset is a failure and an orderly end is none.
//
// It connects, queues writes and sends them as the socket takes them, keeps what arrives until
// it is taken, and aborts. changed() follows every step; the owner then looks at the state
// again.
class LoopbackSocket : public QObject {
    Q_OBJECT
public:
    enum class State { unconnected, connecting, connected };

    // A port on the loopback address that nothing is bound to, as the system picks it; none
    // when it cannot tell.
    static std::optional<quint16> freePort();

    explicit LoopbackSocket(QObject* parent = nullptr);
    ~LoopbackSocket() override;
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    // Starts connecting to 127.0.0.1:port. The socket becomes connected, or unconnected with a
    // failure.
    void connectToPort(quint16 port);
    State state() const { return m_state; }
    // Set once the connection has failed; an orderly end by the peer leaves it empty.
    std::optional<SocketFailure> failure() const { return m_failure; }

    // Queues the bytes and sends what the socket takes at once; false unless connected.
    bool write(const QByteArray& bytes);
    qsizetype bytesToWrite() const { return m_outgoing.size() - m_sent; }

    // What has arrived and not been taken yet; it stays readable after the connection ended.
    bool hasReceived() const { return !m_received.isEmpty(); }
    QByteArray takeReceived();

    // Closes the connection at once: queued and received bytes are dropped.
    void abort();

signals:
    void changed();

private:
    void finishConnecting();
    void sendQueued();
    void receive();
    void fail(SocketFailure failure);
    void closeDescriptor();
    void watch();

    int m_descriptor = -1;
    State m_state = State::unconnected;
    std::optional<SocketFailure> m_failure;
    std::unique_ptr<QSocketNotifier> m_readable;
    std::unique_ptr<QSocketNotifier> m_writable;
    QByteArray m_outgoing;
    qsizetype m_sent = 0;
    QByteArray m_received;
};

} // namespace cordaway
