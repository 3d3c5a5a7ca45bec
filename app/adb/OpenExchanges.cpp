#include "OpenExchanges.h"

#include "LoopbackSocket.h"

namespace cordaway {

OpenExchanges::Entry::Entry(OpenExchanges& exchanges)
    : m_exchanges(exchanges) {
    ++m_exchanges.m_count;
}

OpenExchanges::Entry::~Entry() {
    // The socket lives no longer than the exchange, even one destroyed while it waits.
    m_exchanges.m_sockets.remove(m_socket);
    if (--m_exchanges.m_count == 0) {
        m_exchanges.m_ended.notify();
    }
}

void OpenExchanges::Entry::attach(LoopbackSocket* socket) {
    m_socket = socket;
    m_exchanges.m_sockets.insert(socket);
}

void OpenExchanges::abortAll() {
    // Aborting emits signals whose handlers run at once; the loop walks a copy so that none of
    // them can change the set under it.
    const auto sockets = m_sockets;
    for (LoopbackSocket* socket : sockets) {
        socket->abort();
    }
}

QCoro::Task<void> OpenExchanges::allEnded() {
    while (m_count > 0) {
        co_await m_ended.next();
    }
}

} // namespace cordaway
