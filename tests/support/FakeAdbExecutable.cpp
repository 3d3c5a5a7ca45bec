// A stand-in for the adb executable, started by the bridge as its private server
// ("-L tcp:PORT server nodaemon"), or as `adb -P PORT start-server`, which starts such a server
// detached on PORT and returns, as adb does for the standard server. It serves the host protocol
// with FakeAdbServer and is steered by environment variables, which reach it because the bridge
// passes the app's environment on:
//   FAKE_ADB_RECORD   file to which each start appends one JSON line: arguments and environment
//   FAKE_ADB_EVENTS   file to which the server appends one JSON line per request it receives
//                     and per SIGTERM: {"pid", "request"} or {"pid", "signal": "SIGTERM"}
//   FAKE_ADB_TCPIP_DELAY_MS  how long each TCP/IP switch waits for its reply
//   FAKE_ADB_TCPIP_HOLD  a file; while it exists, the TCP/IP switches wait for their reply
//   FAKE_ADB_MODE     serve (default), exit (ends at once), mute (accepts, never answers),
//                     stubborn (serves and ignores SIGTERM), hang (start-server never ends,
//                     as adb's client on a port that accepts and never answers)
//   FAKE_ADB_DEVICES  JSON file with the devices to serve: [{"serial", "state", "usb", "model",
//                     "transportId", "address"}], read again at every request, so a test can
//                     change what a running server lists
//   FAKE_ADB_STANDARD_DEVICES  the same for the server that start-server leaves running, which
//                     claims USB devices of its own; without it, that server serves
//                     FAKE_ADB_DEVICES too
//   FAKE_ADB_ENDPOINTS JSON file with the addresses a connect request reaches:
//                     [{"address", "refusals", "unreachable", "state"}]
#include "FakeAdbServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

using cordaway::testing::FakeAdbServer;
using cordaway::testing::FakeDevice;

namespace {

void record(const QStringList& arguments) {
    const QString path = qEnvironmentVariable("FAKE_ADB_RECORD");
    if (path.isEmpty()) {
        return;
    }
    QJsonObject environment;
    const auto system = QProcessEnvironment::systemEnvironment();
    for (const QString& name : system.keys()) {
        environment.insert(name, system.value(name));
    }
    const QJsonObject line{{QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                           {QStringLiteral("environment"), environment},
                           {QStringLiteral("pid"), QCoreApplication::applicationPid()}};
    QFile file(path);
    if (file.open(QIODevice::Append)) {
        file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    }
}

QList<FakeDevice> loadDevices() {
    QFile file(qEnvironmentVariable("FAKE_ADB_DEVICES"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<FakeDevice> devices;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject object = value.toObject();
        FakeDevice device;
        device.serial = object.value(QStringLiteral("serial")).toString();
        device.state = object.value(QStringLiteral("state")).toString(QStringLiteral("device"));
        device.usbPath = object.value(QStringLiteral("usb")).toString();
        device.model = object.value(QStringLiteral("model")).toString();
        device.transportId = object.value(QStringLiteral("transportId")).toInteger(1);
        device.addressOutput = object.value(QStringLiteral("address")).toString();
        devices.append(device);
    }
    return devices;
}

QList<cordaway::testing::FakeEndpoint> loadEndpoints() {
    const QString path = qEnvironmentVariable("FAKE_ADB_ENDPOINTS");
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<cordaway::testing::FakeEndpoint> endpoints;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject object = value.toObject();
        cordaway::testing::FakeEndpoint endpoint;
        endpoint.address = object.value(QStringLiteral("address")).toString();
        endpoint.refusals = object.value(QStringLiteral("refusals")).toInt();
        endpoint.unreachable = object.value(QStringLiteral("unreachable")).toBool();
        endpoint.state = object.value(QStringLiteral("state")).toString(QStringLiteral("device"));
        endpoints.append(endpoint);
    }
    return endpoints;
}

// Like adb's start-server: the server runs on in the background after this client has ended.
int startServer(const QString& port) {
    QProcess daemon;
    daemon.setProgram(QCoreApplication::applicationFilePath());
    daemon.setArguments({QStringLiteral("-L"), QStringLiteral("tcp:") + port,
                         QStringLiteral("server"), QStringLiteral("nodaemon")});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QStringLiteral("FAKE_ADB_STANDARD_DEVICES"))) {
        environment.insert(QStringLiteral("FAKE_ADB_DEVICES"),
                           environment.value(QStringLiteral("FAKE_ADB_STANDARD_DEVICES")));
    }
    daemon.setProcessEnvironment(environment);
    return daemon.startDetached() ? 0 : 4;
}

// Holds the TCP/IP switches while the file exists; a test removes it to let them answer.
void holdSwitchesWhileFileExists(FakeAdbServer& server) {
    const QString path = qEnvironmentVariable("FAKE_ADB_TCPIP_HOLD");
    if (path.isEmpty() || !QFile::exists(path)) {
        return;
    }
    server.holdSwitches = true;
    auto* poll = new QTimer(&server);
    QObject::connect(poll, &QTimer::timeout, &server, [&server, poll, path] {
        if (!QFile::exists(path)) {
            poll->stop();
            server.releaseSwitches();
        }
    });
    poll->start(20);
}

// Written by the SIGTERM handler: write() is async-signal-safe, so the line is made beforehand.
int eventsFile = -1;
QByteArray terminatedLine;
bool stubborn = false;

void recordTermination(int) {
    if (eventsFile >= 0) {
        [[maybe_unused]] const auto written =
            ::write(eventsFile, terminatedLine.constData(), size_t(terminatedLine.size()));
    }
    if (!stubborn) {
        ::_exit(0);
    }
}

void appendEvent(const QJsonObject& event) {
    if (eventsFile >= 0) {
        const QByteArray line = QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n';
        [[maybe_unused]] const auto written =
            ::write(eventsFile, line.constData(), size_t(line.size()));
    }
}

// Before the start is recorded: a test that sees the start may send SIGTERM at once.
void recordTerminations() {
    const QByteArray path = qgetenv("FAKE_ADB_EVENTS");
    if (!path.isEmpty()) {
        eventsFile = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        terminatedLine =
            QJsonDocument(QJsonObject{{QStringLiteral("pid"), QCoreApplication::applicationPid()},
                                      {QStringLiteral("signal"), QStringLiteral("SIGTERM")}})
                .toJson(QJsonDocument::Compact) +
            '\n';
    }
    std::signal(SIGTERM, recordTermination);
}

// The devices the file lists now, and the Wi-Fi connections the server made itself.
void reloadDevices(FakeAdbServer& server) {
    QList<FakeDevice> devices = loadDevices();
    for (const FakeDevice& known : std::as_const(server.devices)) {
        const bool listed = std::any_of(devices.begin(), devices.end(), [&](const FakeDevice& d) {
            return d.serial == known.serial;
        });
        if (known.usbPath.isEmpty() && !listed) {
            devices.append(known);
        }
    }
    server.devices = devices;
}

// Each request is recorded, and answered with the devices of the moment.
void recordRequests(FakeAdbServer& server) {
    const qint64 pid = QCoreApplication::applicationPid();
    QObject::connect(
        &server, &FakeAdbServer::requestReceived, [pid, &server](const QString& request) {
            appendEvent({{QStringLiteral("pid"), pid}, {QStringLiteral("request"), request}});
            reloadDevices(server);
        });
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const QString mode = qEnvironmentVariable("FAKE_ADB_MODE", QStringLiteral("serve"));
    stubborn = mode == u"stubborn";
    recordTerminations();
    record(arguments);

    if (mode == u"exit") {
        return 1;
    }
    if (arguments.size() == 3 && arguments[0] == u"-P" && arguments[2] == u"start-server") {
        if (mode == u"hang") {
            // Hangs as adb's client does on a silent port, but never outlives a test that
            // failed to stop it.
            QTimer::singleShot(std::chrono::minutes(2), &app, &QCoreApplication::quit);
            return app.exec();
        }
        return startServer(arguments[1]);
    }
    const bool wellFormed = arguments.size() == 4 && arguments[0] == u"-L" &&
                            arguments[1].startsWith(u"tcp:") && arguments[2] == u"server" &&
                            arguments[3] == u"nodaemon";
    if (!wellFormed) {
        return 2;
    }
    FakeAdbServer server;
    server.devices = loadDevices();
    server.endpoints = loadEndpoints();
    server.silent = mode == u"mute";
    server.tcpipDelay =
        std::chrono::milliseconds(qEnvironmentVariableIntValue("FAKE_ADB_TCPIP_DELAY_MS"));
    recordRequests(server);
    holdSwitchesWhileFileExists(server);
    if (!server.listen(quint16(arguments[1].mid(4).toUInt()))) {
        return 3;
    }
    return app.exec();
}
