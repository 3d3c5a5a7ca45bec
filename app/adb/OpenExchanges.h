#pragma once

#include "async/Wakeup.h"

#include <QCoroTask>
#include <QSet>

namespace cordaway {

class LoopbackSocket;

// The exchanges a bridge has open, so that closing it can end them all and then wait until
// none is left: an aborted exchange unwinds on the event loop and uses the bridge until it has.
class OpenExchanges {
public:
    // One exchange, counted for as long as it lives. While a socket is attached, abortAll ends
    // it.
    class Entry {
    public:
        explicit Entry(OpenExchanges& exchanges);
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        void attach(LoopbackSocket* socket);

    private:
        OpenExchanges& m_exchanges;
        LoopbackSocket* m_socket = nullptr;
    };

    // Aborts the socket of every exchange, so each pending read meets the end of its stream.
    void abortAll();
    QCoro::Task<void> allEnded();

private:
    QSet<LoopbackSocket*> m_sockets;
    int m_count = 0;
    Wakeup m_ended;
};

} // namespace cordaway
