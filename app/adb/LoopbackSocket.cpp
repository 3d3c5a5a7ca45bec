#include "LoopbackSocket.h"

#include <QSocketNotifier>

#include <cerrno>
#include <utility>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cordaway {

namespace {

#ifdef MSG_NOSIGNAL
constexpr int sendFlags = MSG_NOSIGNAL;
#else
constexpr int sendFlags = 0;
#endif

// Close-on-exec, so that an adb server started later does not inherit the connection; and no
// SIGPIPE for a write after the peer has gone, where the system needs telling on the socket.
int openNonBlockingSocket() {
#if defined(SOCK_NONBLOCK) && defined(SOCK_CLOEXEC)
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
#else
    const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    if (descriptor >= 0) {
        ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    }
#endif
#ifdef SO_NOSIGPIPE
    if (descriptor >= 0) {
        const int on = 1;
        ::setsockopt(descriptor, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof(on));
    }
#endif
    return descriptor;
}

SocketFailure failureFromErrno(int error) {
    switch (error) {
    case ECONNREFUSED:
        return SocketFailure::refused;
    case EPIPE:
        return SocketFailure::closedByPeer;
    case ECONNRESET:
        return SocketFailure::reset;
    default:
        return SocketFailure::other;
    }
}

sockaddr_in loopbackAddress(quint16 port) {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

} // namespace

// The socket is closed again at once, within this one call, so no child process inherits it.
std::optional<quint16> LoopbackSocket::freePort() {
    const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    if (descriptor < 0) {
        return std::nullopt;
    }
    sockaddr_in address = loopbackAddress(0);
    socklen_t length = sizeof(address);
    const bool bound =
        ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(descriptor);
    if (!bound) {
        return std::nullopt;
    }
    return ntohs(address.sin_port);
}

LoopbackSocket::LoopbackSocket(QObject* parent)
    : QObject(parent) {}

LoopbackSocket::~LoopbackSocket() {
    closeDescriptor();
}

void LoopbackSocket::connectToPort(quint16 port) {
    closeDescriptor();
    m_received.clear();
    m_failure.reset();
    m_descriptor = openNonBlockingSocket();
    if (m_descriptor < 0) {
        fail(failureFromErrno(errno));
        emit changed();
        return;
    }
    const sockaddr_in address = loopbackAddress(port);
    const int result =
        ::connect(m_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    // An interrupted non-blocking connect goes on in the background, like one in progress.
    if (result == 0 || errno == EINPROGRESS || errno == EINTR) {
        m_state = result == 0 ? State::connected : State::connecting;
        watch();
    } else {
        fail(failureFromErrno(errno));
    }
    emit changed();
}

void LoopbackSocket::watch() {
    m_readable = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
    m_writable = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Write);
    connect(m_readable.get(), &QSocketNotifier::activated, this, &LoopbackSocket::receive);
    connect(m_writable.get(), &QSocketNotifier::activated, this, [this] {
        if (m_state == State::connecting) {
            finishConnecting();
        } else {
            sendQueued();
        }
        emit changed();
    });
    // Writable is how a connect in progress completes; afterwards it is wanted only while bytes
    // wait to be sent.
    m_readable->setEnabled(m_state == State::connected);
    m_writable->setEnabled(m_state == State::connecting);
}

void LoopbackSocket::finishConnecting() {
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        error = errno;
    }
    if (error != 0) {
        fail(failureFromErrno(error));
        return;
    }
    m_state = State::connected;
    m_readable->setEnabled(true);
    m_writable->setEnabled(false);
}

bool LoopbackSocket::write(const QByteArray& bytes) {
    if (m_state != State::connected) {
        return false;
    }
    m_outgoing.append(bytes);
    sendQueued();
    emit changed();
    return true;
}

void LoopbackSocket::sendQueued() {
    while (m_sent < m_outgoing.size()) {
        const ssize_t sent = ::send(m_descriptor, m_outgoing.constData() + m_sent,
                                    size_t(m_outgoing.size() - m_sent), sendFlags);
        if (sent >= 0) {
            m_sent += sent;
        } else if (wouldBlock(errno)) {
            m_writable->setEnabled(true);
            return;
        } else {
            fail(failureFromErrno(errno));
            return;
        }
    }
    m_outgoing.clear();
    m_sent = 0;
    m_writable->setEnabled(false);
}

// One read per notification: the notifier fires again while more is waiting, and the event loop
// gets its turn in between.
void LoopbackSocket::receive() {
    char buffer[65536];
    const ssize_t count = ::recv(m_descriptor, buffer, sizeof(buffer), 0);
    if (count > 0) {
        m_received.append(buffer, count);
    } else if (count == 0) {
        closeDescriptor();
    } else if (!wouldBlock(errno)) {
        fail(failureFromErrno(errno));
    }
    emit changed();
}

QByteArray LoopbackSocket::takeReceived() {
    return std::exchange(m_received, {});
}

void LoopbackSocket::abort() {
    closeDescriptor();
    m_received.clear();
    emit changed();
}

void LoopbackSocket::fail(SocketFailure failure) {
    closeDescriptor();
    m_failure = failure;
}

// The notifiers go before the descriptor they watch is closed.
void LoopbackSocket::closeDescriptor() {
    m_readable.reset();
    m_writable.reset();
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    m_state = State::unconnected;
    m_outgoing.clear();
    m_sent = 0;
}

} // namespace cordaway
