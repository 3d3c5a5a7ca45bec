#include "ResetWatch.h"

#include <fcntl.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace cordaway {

ResetWatch::~ResetWatch() {
    release();
}

void ResetWatch::watch(qintptr descriptor) {
    release();
    if (descriptor >= 0) {
        // Close-on-exec: the adb server started later must not inherit the socket.
        m_descriptor = ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
    }
}

bool ResetWatch::wasReset() const {
#ifdef Q_OS_LINUX
    if (m_descriptor < 0) {
        return false;
    }
    tcp_info info = {};
    socklen_t length = sizeof(info);
    if (::getsockopt(m_descriptor, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) {
        return false;
    }
    // After a FIN the socket waits in CLOSE_WAIT for our side to close, which the duplicate
    // prevents; only a reset takes it straight to CLOSE.
    return info.tcpi_state == TCP_CLOSE;
#else
    return false;
#endif
}

void ResetWatch::release() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}

} // namespace cordaway
