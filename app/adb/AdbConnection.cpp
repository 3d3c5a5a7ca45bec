#include "AdbConnection.h"

#include "AdbIssue.h"

#include <algorithm>
#include <cctype>

namespace cordaway {

namespace {

AdbIssue issueFromFailMessage(const QString& message) {
    const QString lower = message.toLower();
    if (lower.contains(u"unauthorized")) {
        return AdbIssue::unauthorized;
    }
    if (lower.contains(u"offline")) {
        return AdbIssue::offline;
    }
    if (lower.contains(u"permission")) {
        return AdbIssue::usbAccess;
    }
    if (lower.contains(u"not found") || lower.contains(u"no device") || lower.contains(u"closed")) {
        return AdbIssue::deviceGone;
    }
    return AdbIssue::rejected;
}

} // namespace

SocketError::SocketError(SocketFailure failure)
    : std::runtime_error("adb socket error")
    , failure(failure) {}

AdbConnection::AdbConnection(LoopbackSocket* socket)
    : m_socket(socket) {
    connect(socket, &LoopbackSocket::changed, this, [this] { m_wakeup.notify(); });
}

QCoro::Task<void> AdbConnection::connectTo(quint16 port) {
    m_socket->connectToPort(port);
    while (m_socket->state() != LoopbackSocket::State::connected) {
        throwIfBroken();
        // Aborted while connecting: not a refusal, which only the system reports.
        if (m_socket->state() == LoopbackSocket::State::unconnected) {
            throw SocketError(SocketFailure::other);
        }
        co_await m_wakeup.next();
    }
}

void AdbConnection::throwIfBroken() const {
    if (const auto failure = m_socket->failure()) {
        throw SocketError(*failure);
    }
}

// A failure empties the queue; the read that follows raises it.
QCoro::Task<void> AdbConnection::flush() {
    while (m_socket->bytesToWrite() > 0) {
        throwIfBroken();
        if (m_socket->state() != LoopbackSocket::State::connected) {
            throw SocketError(SocketFailure::closedByPeer);
        }
        co_await m_wakeup.next();
    }
}

QCoro::Task<void> AdbConnection::request(const QString& text) {
    const QByteArray payload = text.toUtf8();
    const QByteArray prefix = QByteArray::number(payload.size(), 16).rightJustified(4, '0');
    if (!m_socket->write(prefix + payload)) {
        throwIfBroken();
        throw SocketError(SocketFailure::other);
    }
    co_await flush();

    const QString status = co_await read(4);
    if (status == u"OKAY") {
        co_return;
    }
    if (status != u"FAIL") {
        throw AdbFailure(AdbIssue::serverUnavailable);
    }
    const QString message = co_await readFrame();
    throw AdbFailure(issueFromFailMessage(message), message);
}

QCoro::Task<QString> AdbConnection::readFrame() {
    const QByteArray header = co_await readBytes(4);
    const bool hex = std::all_of(header.begin(), header.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (!hex) {
        throw AdbFailure(AdbIssue::serverUnavailable);
    }
    co_return co_await read(header.toInt(nullptr, 16));
}

QCoro::Task<QString> AdbConnection::read(qsizetype count) {
    const QByteArray bytes = co_await readBytes(count);
    co_return QString::fromUtf8(bytes);
}

QCoro::Task<QByteArray> AdbConnection::readBytes(qsizetype count) {
    QByteArray result;
    while (result.size() < count) {
        if (m_offset == m_chunk.size()) {
            auto chunk = co_await nextChunk();
            if (!chunk) {
                throw AdbFailure(AdbIssue::deviceGone);
            }
            m_chunk = std::move(*chunk);
            m_offset = 0;
            continue;
        }
        const qsizetype take = std::min(m_chunk.size() - m_offset, count - result.size());
        result.append(m_chunk.constData() + m_offset, take);
        m_offset += take;
    }
    co_return result;
}

QCoro::Task<QString> AdbConnection::readOutput() {
    QByteArray output = m_chunk.mid(m_offset);
    m_chunk.clear();
    m_offset = 0;
    for (;;) {
        const auto chunk = co_await nextChunk();
        if (!chunk) {
            break;
        }
        output.append(*chunk);
        if (output.size() > outputLimit) {
            throw AdbFailure(AdbIssue::rejected);
        }
    }
    co_return QString::fromUtf8(output);
}

QCoro::Task<quint64> AdbConnection::readTransportId() {
    const QByteArray bytes = co_await readBytes(8);
    quint64 id = 0;
    for (int i = 7; i >= 0; --i) {
        id = (id << 8) | static_cast<quint8>(bytes[i]);
    }
    co_return id;
}

QCoro::Task<void> AdbConnection::waitForDisconnect() {
    m_chunk.clear();
    m_offset = 0;
    for (;;) {
        const auto chunk = co_await nextChunk();
        if (!chunk) {
            break;
        }
    }
}

QCoro::Task<std::optional<QByteArray>> AdbConnection::nextChunk() {
    for (;;) {
        if (m_socket->hasReceived()) {
            co_return m_socket->takeReceived();
        }
        // A reset is a failure; only an orderly end, or an abort, ends the stream.
        throwIfBroken();
        if (m_socket->state() != LoopbackSocket::State::connected) {
            co_return std::nullopt;
        }
        co_await m_wakeup.next();
    }
}

void AdbConnection::abort() {
    m_socket->abort();
}

} // namespace cordaway
