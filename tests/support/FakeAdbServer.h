#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace cordaway::testing {

// One device as a fake server knows it. An empty usbPath makes it a network device, listed
// without a "usb:" field and typed with another connection type.
struct FakeDevice {
    QString serial;
    QString state = QStringLiteral("device");
    QString usbPath;
    QString model;
    qint64 transportId = 1;
    // What the device answers to the address command and to the TCP/IP switch.
    QString addressOutput;
    QString tcpipReply = QStringLiteral("restarting in TCP mode port: 5555\n");
    // When set, the device refuses the address command with this FAIL message.
    QString addressFailure;
    // The connection is reset (RST) in the middle of the address command's output.
    bool addressReset = false;
    // Some servers leave the "usb:" field out of the long listing for a USB device; only the
    // typed list then tells that it is one.
    bool longListingOmitsUsb = false;
};

// A network address as the fake server reaches it when asked to connect to it.
struct FakeEndpoint {
    // "IP:port", as connect requests name it.
    QString address;
    // Refused this many times before it accepts; -1 refuses every time.
    int refusals = 0;
    // Nothing answers there: every attempt ends in "failed to connect to ADDRESS".
    bool unreachable = false;
    // The state in which the connected device is then listed.
    QString state = QStringLiteral("device");
    // Refused until this long after the first connect request for it, as an adbd that listens
    // again late after its restart.
    std::chrono::milliseconds listensAfter{0};
};

// An adb server on the loopback interface that answers the host protocol as adb 29 does
// (see tests/support/README.md), with scripted devices and faults and a record of requests.
class FakeAdbServer : public QObject {
    Q_OBJECT
public:
    explicit FakeAdbServer(QObject* parent = nullptr);
    ~FakeAdbServer() override;

    // Port 0 chooses a free port.
    bool listen(quint16 port = 0);
    quint16 port() const;
    void close();
    // Ends holdSwitches and sends the replies that waited for it.
    void releaseSwitches();

    QList<FakeDevice> devices;
    // Newer servers answer the typed list; adb 29 refuses it.
    bool typedListSupported = false;
    // Delay before the first frame of "host:track-devices".
    std::chrono::milliseconds trackDelay{0};
    // Delay before the reply to "tcpip:5555".
    std::chrono::milliseconds tcpipDelay{0};
    // While set, the replies to "tcpip:5555" wait (after their delay) for releaseSwitches.
    bool holdSwitches = false;
    // A server that accepts connections but never answers.
    bool silent = false;
    // Older servers list no "transport_id:" field.
    bool listsTransportIds = true;
    // The long listing is cut by a connection reset (RST) after its first bytes, or by an
    // orderly close after OKAY, without the frame.
    bool listingReset = false;
    bool listingCut = false;
    // The connection is reset instead of answering "host:disconnect:".
    bool disconnectReset = false;
    // What "host:version" answers: the server's protocol version in four hex digits, and after
    // how long.
    QString version = QStringLiteral("0029");
    std::chrono::milliseconds versionDelay{0};
    // When set, every request is refused with this FAIL message.
    QString failEvery;
    // The addresses that "host:connect:" can reach. A connected one is listed as a network
    // device until "host:disconnect:" drops it. An unknown IPv4 address does not answer; an
    // unknown name does not resolve.
    QList<FakeEndpoint> endpoints;
    // How long an address that does not answer takes to fail (adb waits 10 s).
    std::chrono::milliseconds unreachableDelay{0};

    // Every request, in arrival order.
    QStringList requests;
    int openWatches() const { return int(m_watches.size()); }
    // The connections a client has open, watches included.
    int openConnections() const { return int(m_connections.size()); }
    // The most TCP/IP switches that were waiting for their reply at the same time.
    int peakSwitches() const { return m_peakSwitches; }

signals:
    void requestReceived(const QString& request);

public:
    // The devices-l frame text and the typed-list frame text for the current devices.
    QString longListing() const;
    QString typedList() const;

private:
    struct Connection {
        QByteArray buffer;
        // The device this connection switched to; a copy, so tests may change the list.
        std::optional<FakeDevice> target;
    };

    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QString& request);
    void answerConnect(QTcpSocket* socket, const QString& address);
    void answerDisconnect(QTcpSocket* socket, const QString& address);
    // Whether this connect request to the endpoint is refused; counts the refusal.
    bool refuses(FakeEndpoint& endpoint);
    // Answers one frame of text after the delay, then closes, as adb does for these requests.
    void answerLater(QTcpSocket* socket, const QString& text, std::chrono::milliseconds delay);
    void answerDeviceService(QTcpSocket* socket, const FakeDevice& device, const QString& request);
    std::optional<FakeDevice> deviceBySerial(const QString& serial) const;
    std::optional<FakeDevice> deviceByTransportId(qint64 id) const;
    static void okay(QTcpSocket* socket, const QByteArray& payload = {});
    // Sends what is written so far, then resets the connection instead of closing it.
    static void reset(QTcpSocket* socket);
    static void fail(QTcpSocket* socket, const QString& message);
    static QByteArray frame(const QString& text);

    QTcpServer* m_server;
    QHash<QTcpSocket*, Connection> m_connections;
    QList<QTcpSocket*> m_watches;
    // Since the first connect request, by address.
    QHash<QString, QElapsedTimer> m_connectRequested;
    void answerSwitch(QTcpSocket* socket, const QByteArray& reply);

    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> m_heldSwitches;
    int m_openSwitches = 0;
    int m_peakSwitches = 0;
};

} // namespace cordaway::testing
