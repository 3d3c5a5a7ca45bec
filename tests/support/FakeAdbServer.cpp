#include "FakeAdbServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

#include <sys/socket.h>

namespace cordaway::testing {

namespace {

bool isUsb(const FakeDevice& device) {
    return !device.usbPath.isEmpty();
}

QString typedState(const QString& state) {
    if (state.startsWith(u"no permissions")) {
        return QStringLiteral("NOPERMISSION");
    }
    return state.toUpper();
}

} // namespace

FakeAdbServer::FakeAdbServer(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &FakeAdbServer::accept);
}

FakeAdbServer::~FakeAdbServer() {
    close();
}

bool FakeAdbServer::listen(quint16 port) {
    return m_server->listen(QHostAddress(QHostAddress::LocalHost), port);
}

quint16 FakeAdbServer::port() const {
    return m_server->serverPort();
}

void FakeAdbServer::close() {
    m_server->close();
    const auto sockets = m_connections.keys();
    for (QTcpSocket* socket : sockets) {
        socket->abort();
    }
    m_connections.clear();
    m_watches.clear();
}

void FakeAdbServer::accept() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        m_connections.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            m_watches.removeAll(socket);
            socket->deleteLater();
        });
    }
}

void FakeAdbServer::readFrom(QTcpSocket* socket) {
    auto it = m_connections.find(socket);
    if (it == m_connections.end()) {
        return;
    }
    it->buffer.append(socket->readAll());
    while (it->buffer.size() >= 4) {
        bool ok = false;
        const int length = it->buffer.left(4).toInt(&ok, 16);
        if (!ok || it->buffer.size() < 4 + length) {
            return;
        }
        const QString request = QString::fromUtf8(it->buffer.mid(4, length));
        it->buffer.remove(0, 4 + length);
        requests.append(request);
        emit requestReceived(request);
        if (!silent) {
            answer(socket, request);
        }
        it = m_connections.find(socket);
        if (it == m_connections.end()) {
            return;
        }
    }
}

void FakeAdbServer::answer(QTcpSocket* socket, const QString& request) {
    Connection& connection = m_connections[socket];
    if (connection.target) {
        answerDeviceService(socket, *connection.target, request);
        return;
    }
    // Like adb, the server closes a connection once it has answered a one-shot host request;
    // adb's own client waits for that close.
    if (!failEvery.isEmpty()) {
        fail(socket, failEvery);
    } else if (request == u"host:version") {
        QTimer::singleShot(versionDelay, socket, [this, socket] {
            okay(socket, frame(version));
            socket->disconnectFromHost();
        });
    } else if (request == u"host:devices-l" && listingReset) {
        okay(socket, frame(longListing()).left(6));
        reset(socket);
    } else if (request == u"host:devices-l" && listingCut) {
        okay(socket);
        socket->disconnectFromHost();
    } else if (request.startsWith(u"host:disconnect:") && disconnectReset) {
        reset(socket);
    } else if (request == u"host:devices-l") {
        okay(socket, frame(longListing()));
        socket->disconnectFromHost();
    } else if (request == u"host:track-devices-proto-text" && typedListSupported) {
        okay(socket, frame(typedList()));
    } else if (request == u"host:track-devices") {
        m_watches.append(socket);
        QTimer::singleShot(trackDelay, socket, [this, socket] {
            QString text;
            for (const FakeDevice& device : devices) {
                text += device.serial + u'\t' + device.state + u'\n';
            }
            okay(socket, frame(text));
        });
    } else if (request.startsWith(u"host:connect:")) {
        answerConnect(socket, request.mid(13));
    } else if (request.startsWith(u"host:disconnect:")) {
        answerDisconnect(socket, request.mid(16));
    } else if (request.startsWith(u"host:transport-id:")) {
        const qint64 id = request.mid(18).toLongLong();
        connection.target = deviceByTransportId(id);
        if (connection.target) {
            okay(socket);
        } else {
            fail(socket, QStringLiteral("no device with transport id '%1'").arg(request.mid(18)));
        }
    } else if (request.startsWith(u"host:tport:serial:")) {
        const QString serial = request.mid(18);
        connection.target = deviceBySerial(serial);
        if (!connection.target) {
            fail(socket, QStringLiteral("device '%1' not found").arg(serial));
            return;
        }
        QByteArray id(8, '\0');
        for (int i = 0; i < 8; ++i) {
            id[i] = char((connection.target->transportId >> (8 * i)) & 0xff);
        }
        okay(socket, id);
    } else {
        fail(socket, QStringLiteral("unknown host service"));
    }
}

void FakeAdbServer::answerConnect(QTcpSocket* socket, const QString& address) {
    using std::chrono::milliseconds;
    // adb names "[::1]:5555" "::1:5555", in its answers and in its listing.
    const QString named = QString(address).remove(u'[').remove(u']');
    if (deviceBySerial(named)) {
        answerLater(socket, QStringLiteral("already connected to ") + named, milliseconds(0));
        return;
    }
    const auto endpoint =
        std::find_if(endpoints.begin(), endpoints.end(),
                     [&address](const FakeEndpoint& known) { return known.address == address; });
    const QString host = address.section(u':', 0, 0);
    if (endpoint == endpoints.end() && !host.isEmpty() && !host.front().isDigit() &&
        host.front() != u'[') {
        answerLater(
            socket,
            QStringLiteral("failed to resolve host: '%1': Name or service not known").arg(host),
            milliseconds(0));
    } else if (endpoint == endpoints.end() || endpoint->unreachable) {
        answerLater(socket, QStringLiteral("failed to connect to ") + address, unreachableDelay);
    } else if (refuses(*endpoint)) {
        answerLater(socket,
                    QStringLiteral("failed to connect to '%1': Connection refused").arg(address),
                    milliseconds(0));
    } else {
        qint64 transportId = 0;
        for (const FakeDevice& device : devices) {
            transportId = std::max(transportId, device.transportId);
        }
        FakeDevice connected;
        connected.serial = named;
        connected.state = endpoint->state;
        connected.transportId = transportId + 1;
        devices.append(connected);
        answerLater(socket, QStringLiteral("connected to ") + named, milliseconds(0));
    }
}

bool FakeAdbServer::refuses(FakeEndpoint& endpoint) {
    QElapsedTimer& sinceFirstRequest = m_connectRequested[endpoint.address];
    if (!sinceFirstRequest.isValid()) {
        sinceFirstRequest.start();
    }
    if (sinceFirstRequest.elapsed() < endpoint.listensAfter.count()) {
        return true;
    }
    if (endpoint.refusals == 0) {
        return false;
    }
    if (endpoint.refusals > 0) {
        --endpoint.refusals;
    }
    return true;
}

void FakeAdbServer::answerDisconnect(QTcpSocket* socket, const QString& address) {
    const auto connected =
        std::find_if(devices.begin(), devices.end(), [&address](const FakeDevice& device) {
            return !isUsb(device) && device.serial == address;
        });
    if (connected == devices.end()) {
        fail(socket, QStringLiteral("no such device '%1'").arg(address));
        return;
    }
    devices.erase(connected);
    answerLater(socket, QStringLiteral("disconnected ") + address, std::chrono::milliseconds(0));
}

void FakeAdbServer::answerLater(QTcpSocket* socket, const QString& text,
                                std::chrono::milliseconds delay) {
    QTimer::singleShot(delay, socket, [socket, text] {
        okay(socket, frame(text));
        socket->disconnectFromHost();
    });
}

void FakeAdbServer::answerDeviceService(QTcpSocket* socket, const FakeDevice& device,
                                        const QString& request) {
    if (request.startsWith(u"shell:")) {
        if (!device.addressFailure.isEmpty()) {
            fail(socket, device.addressFailure);
            return;
        }
        const QByteArray output = device.addressOutput.toUtf8();
        if (device.addressReset) {
            okay(socket, output.left(output.size() / 2));
            reset(socket);
            return;
        }
        okay(socket, output);
        socket->disconnectFromHost();
    } else if (request == u"tcpip:5555") {
        const QByteArray reply = device.tcpipReply.toUtf8();
        m_peakSwitches = std::max(m_peakSwitches, ++m_openSwitches);
        QTimer::singleShot(tcpipDelay, socket, [this, socket, reply] {
            if (holdSwitches) {
                m_heldSwitches.append({socket, reply});
                return;
            }
            answerSwitch(socket, reply);
        });
    } else {
        fail(socket, QStringLiteral("unknown service"));
    }
}

void FakeAdbServer::answerSwitch(QTcpSocket* socket, const QByteArray& reply) {
    --m_openSwitches;
    okay(socket, reply);
    socket->disconnectFromHost();
}

void FakeAdbServer::releaseSwitches() {
    holdSwitches = false;
    for (const auto& [socket, reply] : std::exchange(m_heldSwitches, {})) {
        if (socket) {
            answerSwitch(socket, reply);
        }
    }
}

QString FakeAdbServer::longListing() const {
    QString text;
    for (const FakeDevice& device : devices) {
        QString line = device.serial.leftJustified(22) + u' ' + device.state;
        if (isUsb(device) && !device.longListingOmitsUsb) {
            line += QStringLiteral(" usb:") + device.usbPath;
        }
        if (!device.model.isEmpty()) {
            QString model = device.model;
            for (QChar& c : model) {
                if (!c.isLetterOrNumber()) {
                    c = u'_';
                }
            }
            line += QStringLiteral(" product:fake model:") + model + QStringLiteral(" device:fake");
        }
        if (listsTransportIds) {
            line += QStringLiteral(" transport_id:%1").arg(device.transportId);
        }
        text += line + u'\n';
    }
    return text;
}

QString FakeAdbServer::typedList() const {
    QString text;
    for (const FakeDevice& device : devices) {
        text += QStringLiteral("device {\n  serial: \"%1\"\n  state: %2\n")
                    .arg(device.serial, typedState(device.state));
        if (isUsb(device)) {
            text += QStringLiteral("  bus_address: \"usb:%1\"\n").arg(device.usbPath);
        }
        if (!device.model.isEmpty()) {
            text += QStringLiteral("  model: \"%1\"\n").arg(device.model);
        }
        text += QStringLiteral("  connection_type: %1\n  transport_id: %2\n}\n")
                    .arg(isUsb(device) ? QStringLiteral("USB") : QStringLiteral("SOCKET"))
                    .arg(device.transportId);
    }
    return text;
}

std::optional<FakeDevice> FakeAdbServer::deviceBySerial(const QString& serial) const {
    for (const FakeDevice& device : devices) {
        if (device.serial == serial) {
            return device;
        }
    }
    return std::nullopt;
}

std::optional<FakeDevice> FakeAdbServer::deviceByTransportId(qint64 id) const {
    for (const FakeDevice& device : devices) {
        if (device.transportId == id) {
            return device;
        }
    }
    return std::nullopt;
}

void FakeAdbServer::okay(QTcpSocket* socket, const QByteArray& payload) {
    socket->write("OKAY" + payload);
}

void FakeAdbServer::reset(QTcpSocket* socket) {
    socket->flush();
    const linger abortive{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                 sizeof(abortive));
    socket->abort();
}

void FakeAdbServer::fail(QTcpSocket* socket, const QString& message) {
    socket->write("FAIL" + frame(message));
}

QByteArray FakeAdbServer::frame(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return QByteArray::number(bytes.size(), 16).rightJustified(4, '0') + bytes;
}

} // namespace cordaway::testing
