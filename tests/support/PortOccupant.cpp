/*
 * Occupies a kernel-chosen loopback port for as long as the object lives. The constructor does the
 * work for the given kind: one branch runs a Qt server that needs the event loop to reply, the
 * other holds raw sockets that the kernel alone keeps busy. Both set m_port as their last step, so
 * an early exit leaves it at zero.
 */
#include "PortOccupant.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cordaway::testing {

namespace {

sockaddr_in loopback(quint16 port) {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

PortOccupant::PortOccupant(Kind kind, QObject* parent)
    : QObject(parent) {
    if (kind == Kind::httpServer) {
        listenAsHttpServer();
    } else {
        fillAcceptQueue();
    }
}

PortOccupant::~PortOccupant() {
    // The Qt server goes with its parent object, but these are plain descriptors that must be
    // closed by hand.
    for (const int descriptor : m_descriptors) {
        ::close(descriptor);
    }
}

// Whatever arrives, it answers as a web server answers a request it cannot parse.
void PortOccupant::listenAsHttpServer() {
    m_httpServer = new QTcpServer(this);
    connect(m_httpServer, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = m_httpServer->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n"
                              "Connection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    if (m_httpServer->listen(QHostAddress(QHostAddress::LocalHost), 0)) {
        m_port = m_httpServer->serverPort();
    }
}

// A backlog of zero holds one connection that is never accepted; the connects that follow
// stay in progress, as on a server too busy to accept.
void PortOccupant::fillAcceptQueue() {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof(address);
    if (listener < 0) {
        return;
    }
    // Stored before bind, so the destructor closes it on the failure paths too.
    m_descriptors.push_back(listener);
    // Port 0 lets the kernel choose; getsockname then overwrites address with the port it chose.
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 0) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    const quint16 port = ntohs(address.sin_port);
    const sockaddr_in target = loopback(port);
    // The first connect takes the single place and the second finds it full. Blocking sockets
    // would hang here, so these are non-blocking and the connect results are not read.
    for (int i = 0; i < 2; ++i) {
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (client < 0) {
            return;
        }
        m_descriptors.push_back(client);
        ::connect(client, reinterpret_cast<const sockaddr*>(&target), sizeof(target));
    }
    m_port = port;
}

} // namespace cordaway::testing
