#pragma once

#include <QtGlobal>

namespace cordaway {

// Tells a connection reset by the peer (RST) from an orderly end of its data (FIN). Qt reports
// both alike: its read turns ECONNRESET into an end of data, and it closes its descriptor at
// once. A duplicate of the descriptor keeps the socket open to be looked at afterwards; it is
// released when the connection is done, and only then does the socket really close.
class ResetWatch {
public:
    ResetWatch() = default;
    ~ResetWatch();
    ResetWatch(const ResetWatch&) = delete;
    ResetWatch& operator=(const ResetWatch&) = delete;

    // Watches the socket of a connected descriptor.
    void watch(qintptr descriptor);
    // Whether the peer has reset the connection. Only where the system tells (Linux); elsewhere a
    // reset reads as an end of data.
    bool wasReset() const;
    void release();

private:
    int m_descriptor = -1;
};

} // namespace cordaway
