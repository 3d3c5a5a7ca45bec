// The loopback socket against a far end in plain POSIX calls, so that the test picks every step:
// how the far end reads, and whether it ends in order (FIN) or with a reset (RST), which
// QTcpSocket cannot tell apart. Each far end listens on the port freePort() gave, so every row
// that listens also shows that the port can be bound.
#include "adb/LoopbackSocket.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace cordaway;
using namespace std::chrono_literals;

namespace {

// How long a wait for what must happen may take before the row fails; not a measure of speed.
constexpr int patience = 30000;

QByteArray payload(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = char(i % 251);
    }
    return bytes;
}

// Lets the kernel carry segments between the two ends without running the event loop, so the
// socket under test learns nothing until it next calls the system.
void letTheKernelDeliver() {
    ::usleep(20000);
}

enum class Arrival { nothingYet, bytes, end, failure };

// The far end: one listener and the one connection it accepts, both blocking, read without
// waiting so that the test's event loop keeps turning.
class Peer {
public:
    Peer() = default;
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    ~Peer() {
        closeConnection();
        if (m_listener >= 0) {
            ::close(m_listener);
        }
    }

    bool listen(quint16 port) {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return m_listener >= 0 &&
               ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) ==
                   0 &&
               ::listen(m_listener, 1) == 0;
    }

    // The client has connected by now: the kernel completed the handshake without us.
    bool accept() {
        m_connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        return m_connection >= 0;
    }

    bool send(const QByteArray& bytes) {
        return ::send(m_connection, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) ==
               bytes.size();
    }

    Arrival receive(qsizetype limit) {
        QByteArray buffer(limit, Qt::Uninitialized);
        const ssize_t count = ::recv(m_connection, buffer.data(), size_t(limit), MSG_DONTWAIT);
        if (count > 0) {
            received.append(buffer.constData(), count);
            return Arrival::bytes;
        }
        if (count == 0) {
            return Arrival::end;
        }
        return errno == EAGAIN || errno == EWOULDBLOCK ? Arrival::nothingYet : Arrival::failure;
    }

    void closeConnection() {
        if (m_connection >= 0) {
            ::close(m_connection);
            m_connection = -1;
        }
    }

    // A linger time of zero makes the close abortive: the client gets an RST, not a FIN.
    void reset() {
        const linger abortive{1, 0};
        ::setsockopt(m_connection, SOL_SOCKET, SO_LINGER, &abortive, sizeof(abortive));
        closeConnection();
    }

    QByteArray received;

private:
    int m_listener = -1;
    int m_connection = -1;
};

// Signals aimed at the test's thread from a thread of their own, every 200 µs, with a handler
// installed without SA_RESTART: a system call they interrupt fails with EINTR instead of going
// on.
class SignalStorm {
public:
    SignalStorm() {
        struct sigaction action = {};
        action.sa_handler = [](int) { delivered.fetch_add(1, std::memory_order_relaxed); };
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGUSR1, &action, &m_previous);
        m_sender = std::jthread([target = ::pthread_self()](std::stop_token stop) {
            while (!stop.stop_requested()) {
                ::pthread_kill(target, SIGUSR1);
                std::this_thread::sleep_for(200us);
            }
        });
    }
    SignalStorm(const SignalStorm&) = delete;
    SignalStorm& operator=(const SignalStorm&) = delete;

    // Ignoring the signal first discards one still pending, which the previous action (the
    // default one ends the process) would otherwise receive.
    ~SignalStorm() {
        m_sender.request_stop();
        m_sender.join();
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGUSR1, &ignore, nullptr);
        ::sigaction(SIGUSR1, &m_previous, nullptr);
    }

    static inline std::atomic<int> delivered = 0;

private:
    struct sigaction m_previous = {};
    std::jthread m_sender;
};

// One row's run: the socket under test, its far end, and what each side sent and got. The steps
// are the columns of the table.
class Exchange {
public:
    explicit Exchange(int size)
        : m_size(size) {}

    void listen() { QVERIFY2(m_peer.listen(m_port), "the port freePort() gave cannot be bound"); }

    void connect() {
        m_socket.connectToPort(m_port);
        QVERIFY(QTest::qWaitFor(
            [this] { return m_socket.state() != LoopbackSocket::State::connecting; }, patience));
    }

    void accept() { QVERIFY(m_peer.accept()); }

    void peerSends() {
        m_peerSent = payload(m_size);
        QVERIFY(m_peer.send(m_peerSent));
    }

    void peerCloses() { m_peer.closeConnection(); }

    void peerResets() { m_peer.reset(); }

    // Reads, as it arrives, everything the socket gets until its connection ends.
    void clientReadsToTheEnd() {
        QVERIFY(QTest::qWaitFor(
            [this] {
                m_clientReceived += m_socket.takeReceived();
                return m_socket.state() == LoopbackSocket::State::unconnected;
            },
            patience));
    }

    void clientWaitsForData() {
        QVERIFY(QTest::qWaitFor([this] { return m_socket.hasReceived(); }, patience));
    }

    void clientAborts() { m_socket.abort(); }

    void clientWrites() {
        const QByteArray bytes = payload(m_size);
        QVERIFY(m_socket.write(bytes));
        m_clientWritten += bytes;
    }

    // More than the kernel takes at once: the rest waits in the socket.
    void clientWritesMoreThanTheKernelTakes() {
        clientWrites();
        if (!QTest::currentTestFailed()) {
            QVERIFY(m_socket.bytesToWrite() > 0);
        }
    }

    void kernelDelivers() { letTheKernelDeliver(); }

    void peerReads() { peerReadsInBitesOf(1024 * 1024); }

    // A bite per turn of the event loop, so the client's writes keep meeting a full socket.
    void peerReadsSlowly() { peerReadsInBitesOf(64 * 1024); }

    // The client went in order: what it sent, then the end; no reset.
    void peerSeesTheEnd() {
        Arrival arrival = Arrival::nothingYet;
        QVERIFY(QTest::qWaitFor(
            [&] {
                arrival = m_peer.receive(64 * 1024);
                return arrival == Arrival::end || arrival == Arrival::failure;
            },
            patience));
        QCOMPARE(arrival, Arrival::end);
    }

    void signalsBegin() {
        SignalStorm::delivered = 0;
        m_storm.emplace();
    }

    void signalsEnd() {
        m_storm.reset();
        QVERIFY(SignalStorm::delivered > 0);
    }

    const LoopbackSocket& socket() const { return m_socket; }
    QByteArray clientReceived() { return m_clientReceived + m_socket.takeReceived(); }
    const QByteArray& peerSent() const { return m_peerSent; }
    const QByteArray& peerReceived() const { return m_peer.received; }
    const QByteArray& clientWritten() const { return m_clientWritten; }

private:
    void peerReadsInBitesOf(qsizetype bite) {
        QVERIFY(QTest::qWaitFor(
            [&] {
                const Arrival arrival = m_peer.receive(bite);
                return arrival == Arrival::end || arrival == Arrival::failure ||
                       m_peer.received.size() >= m_clientWritten.size();
            },
            patience));
    }

    // Nothing is bound to it yet; the rows that listen bind it.
    const quint16 m_port = LoopbackSocket::freePort().value_or(0);
    const int m_size;
    LoopbackSocket m_socket;
    Peer m_peer;
    std::optional<SignalStorm> m_storm;
    QByteArray m_peerSent;
    QByteArray m_clientReceived;
    QByteArray m_clientWritten;
};

using Step = void (Exchange::*)();
using Script = QList<Step>;

} // namespace

Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(std::optional<cordaway::SocketFailure>)
Q_DECLARE_METATYPE(cordaway::LoopbackSocket::State)

class LoopbackSocketTest : public QObject {
    Q_OBJECT
private slots:
    // size: the bytes of each step that sends. The client gets what the peer sent, or nothing;
    // the peer gets what the client wrote, or nothing.
    void exchange_data() {
        QTest::addColumn<Script>("script");
        QTest::addColumn<int>("size");
        QTest::addColumn<std::optional<SocketFailure>>("failure");
        QTest::addColumn<LoopbackSocket::State>("state");
        QTest::addColumn<bool>("clientGetsAll");
        QTest::addColumn<bool>("peerGetsAll");
        using E = Exchange;
        using State = LoopbackSocket::State;
        const std::optional<SocketFailure> none;
        const int large = 32 * 1024 * 1024;

        QTest::newRow("connect") << Script{&E::listen, &E::connect, &E::accept} << 0 << none
                                 << State::connected << false << false;
        QTest::newRow("refused") << Script{&E::connect} << 0
                                 << std::optional(SocketFailure::refused) << State::unconnected
                                 << false << false;
        // Everything the peer sent before its FIN is read before the end shows.
        QTest::newRow("FIN keeps the data")
            << Script{&E::listen,    &E::connect,    &E::accept,
                      &E::peerSends, &E::peerCloses, &E::clientReadsToTheEnd}
            << 300 * 1024 << none << State::unconnected << true << false;
        QTest::newRow("RST fails")
            << Script{&E::listen, &E::connect, &E::accept, &E::peerResets, &E::clientReadsToTheEnd}
            << 0 << std::optional(SocketFailure::reset) << State::unconnected << false << false;
        // What had arrived is dropped, and the peer sees the connection end in order.
        QTest::newRow("abort") << Script{&E::listen,
                                         &E::connect,
                                         &E::accept,
                                         &E::peerSends,
                                         &E::clientWaitsForData,
                                         &E::clientAborts,
                                         &E::peerSeesTheEnd}
                               << 100 << none << State::unconnected << false << false;
        // The rest goes out as the peer reads, in order.
        QTest::newRow("large write")
            << Script{&E::listen, &E::connect, &E::accept, &E::clientWritesMoreThanTheKernelTakes,
                      &E::peerReads}
            << large << none << State::connected << false << true;
        // A reset while bytes still wait to go out ends the write with the socket's failure.
        QTest::newRow("reset during a pending write")
            << Script{&E::listen,     &E::connect,
                      &E::accept,     &E::clientWritesMoreThanTheKernelTakes,
                      &E::peerResets, &E::clientReadsToTheEnd}
            << large << std::optional(SocketFailure::reset) << State::unconnected << false << false;
        // After the peer closed, a first write draws its reset and a second one meets a broken
        // pipe: a failure of the socket, never a signal that ends the program.
        QTest::newRow("write after the peer left")
            << Script{&E::listen,         &E::connect,      &E::accept,         &E::peerCloses,
                      &E::kernelDelivers, &E::clientWrites, &E::kernelDelivers, &E::clientWrites}
            << 5 << std::optional(SocketFailure::closedByPeer) << State::unconnected << false
            << false;
        // The kernel takes a little at a time: the sends keep meeting a full socket and go on
        // as it drains.
        QTest::newRow("peer reads slowly")
            << Script{&E::listen, &E::connect, &E::accept, &E::clientWritesMoreThanTheKernelTakes,
                      &E::peerReadsSlowly}
            << 8 * 1024 * 1024 << none << State::connected << false << true;
        // Signals that cut into the event loop's waits while bytes wait to go out are no failure
        // and lose no byte.
        QTest::newRow("signals during a pending write")
            << Script{&E::listen,
                      &E::connect,
                      &E::accept,
                      &E::signalsBegin,
                      &E::clientWritesMoreThanTheKernelTakes,
                      &E::peerReadsSlowly,
                      &E::signalsEnd}
            << 8 * 1024 * 1024 << none << State::connected << false << true;
    }

    void exchange() {
        QFETCH(Script, script);
        QFETCH(int, size);
        QFETCH(std::optional<SocketFailure>, failure);
        QFETCH(LoopbackSocket::State, state);
        QFETCH(bool, clientGetsAll);
        QFETCH(bool, peerGetsAll);
        Exchange exchange(size);
        for (const Step step : script) {
            (exchange.*step)();
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        QCOMPARE(exchange.socket().failure(), failure);
        QCOMPARE(exchange.socket().state(), state);
        QCOMPARE(exchange.socket().bytesToWrite(), 0);
        QVERIFY(exchange.clientReceived() == (clientGetsAll ? exchange.peerSent() : QByteArray()));
        QVERIFY(exchange.peerReceived() == (peerGetsAll ? exchange.clientWritten() : QByteArray()));
    }
};

QTEST_GUILESS_MAIN(LoopbackSocketTest)
#include "tst_loopback_socket.moc"
