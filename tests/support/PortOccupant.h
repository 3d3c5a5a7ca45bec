#pragma once

#include <QObject>

#include <vector>

class QTcpServer;

namespace cordaway::testing {

// Something other than an adb server on a loopback port: a web server, or a port whose accept
// queue is full, so that a connect to it never completes.
class PortOccupant : public QObject {
    Q_OBJECT
public:
    enum class Kind { httpServer, fullAcceptQueue };

    explicit PortOccupant(Kind kind, QObject* parent = nullptr);
    ~PortOccupant() override;
    PortOccupant(const PortOccupant&) = delete;
    PortOccupant& operator=(const PortOccupant&) = delete;

    // Zero when the port could not be taken.
    quint16 port() const { return m_port; }

private:
    void listenAsHttpServer();
    void fillAcceptQueue();

    QTcpServer* m_httpServer = nullptr;
    // The listening socket that never accepts, and the connections that fill its queue.
    std::vector<int> m_descriptors;
    quint16 m_port = 0;
};

} // namespace cordaway::testing
