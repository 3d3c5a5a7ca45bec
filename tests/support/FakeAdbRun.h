#pragma once

#include "ProcessProbe.h"

#include "adb/BundledAdb.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSaveFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

namespace cordaway::testing {

// The fake adb executable as the bridge starts it, and what each of its starts recorded.
class FakeAdbRun {
public:
    FakeAdbRun() {
        qputenv("FAKE_ADB_RECORD", recordPath().toLocal8Bit());
        qputenv("FAKE_ADB_EVENTS", eventsPath().toLocal8Bit());
    }
    ~FakeAdbRun() {
        qunsetenv("FAKE_ADB_RECORD");
        qunsetenv("FAKE_ADB_EVENTS");
        qunsetenv("FAKE_ADB_TCPIP_DELAY_MS");
        qunsetenv("FAKE_ADB_MODE");
        qunsetenv("FAKE_ADB_DEVICES");
        qunsetenv("FAKE_ADB_STANDARD_DEVICES");
        qunsetenv("FAKE_ADB_TCPIP_HOLD");
        qunsetenv("FAKE_ADB_ENDPOINTS");
    }

    static QString executable() {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/fake-adb");
    }

    void setMode(const QByteArray& mode) { qputenv("FAKE_ADB_MODE", mode); }
    void setSwitchDelay(std::chrono::milliseconds delay) {
        qputenv("FAKE_ADB_TCPIP_DELAY_MS", QByteArray::number(qint64(delay.count())));
    }

    // Devices as the fake executable reads them: [{"serial", "state", "usb", …}]. A running
    // server lists the new ones from its next request on.
    void setDevices(const QJsonArray& devices) {
        qputenv("FAKE_ADB_DEVICES", writeJson("devices.json", devices).toLocal8Bit());
    }

    // The devices of the server that start-server leaves running, the standard one.
    void setStandardDevices(const QJsonArray& devices) {
        qputenv("FAKE_ADB_STANDARD_DEVICES",
                writeJson("standard-devices.json", devices).toLocal8Bit());
    }

    // The TCP/IP switches of servers started from now on wait until releaseSwitches.
    void holdSwitches() {
        const QString path = m_dir.filePath(QStringLiteral("hold-switches"));
        QFile(path).open(QIODevice::WriteOnly);
        qputenv("FAKE_ADB_TCPIP_HOLD", path.toLocal8Bit());
    }
    void releaseSwitches() { QFile::remove(m_dir.filePath(QStringLiteral("hold-switches"))); }

    // The addresses a connect request reaches: [{"address", "refusals", "unreachable", …}].
    void setEndpoints(const QJsonArray& endpoints) {
        qputenv("FAKE_ADB_ENDPOINTS", writeJson("endpoints.json", endpoints).toLocal8Bit());
    }

    QList<QJsonObject> starts() const { return jsonLines(recordPath()); }

    // What the servers received, in order: requests and SIGTERMs.
    QList<QJsonObject> events() const { return jsonLines(eventsPath()); }

    bool sawRequest(qint64 pid, const QString& request) const {
        return events().contains(QJsonObject{{"pid", pid}, {"request", request}});
    }

    bool sawTerminate(qint64 pid) const {
        return events().contains(QJsonObject{{"pid", pid}, {"signal", "SIGTERM"}});
    }

    qint64 pid(int start) const { return starts().value(start).value("pid").toInteger(); }

    QString homePath() const { return m_dir.path(); }

private:
    // Replaced whole, so a server reading it meanwhile never sees half a file.
    QString writeJson(const char* name, const QJsonArray& content) const {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(content).toJson());
        file.commit();
        return path;
    }

    static QList<QJsonObject> jsonLines(const QString& path) {
        QList<QJsonObject> lines;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (!line.isEmpty()) {
                    lines.append(QJsonDocument::fromJson(line).object());
                }
            }
        }
        return lines;
    }

    QString recordPath() const { return m_dir.filePath(QStringLiteral("starts.jsonl")); }
    QString eventsPath() const { return m_dir.filePath(QStringLiteral("events.jsonl")); }

    QTemporaryDir m_dir;
};

// Stops the servers the fake adb started as daemons, also when a check failed before the test
// stopped them itself: a daemon is nobody's child and would outlive the test.
struct DaemonReaper {
    const FakeAdbRun& run;
    ~DaemonReaper() {
        for (const QJsonObject& start : run.starts()) {
            const qint64 pid = start["pid"].toInteger();
            if (start["arguments"].toVariant().toStringList().contains("nodaemon") &&
                processAlive(pid)) {
                ::kill(pid_t(pid), SIGKILL);
            }
        }
    }
};

// A loopback port on which nothing listens, so the bridge finds no shared server there.
inline quint16 unusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.serverPort();
}

// Time limits short enough for tests that start the fake adb executable as a private server.
inline AdbTimings quickAdbTimings() {
    using namespace std::chrono_literals;
    AdbTimings timings;
    timings.startWait = 50ms;
    timings.probeInterval = 20ms;
    timings.probeTimeout = 200ms;
    timings.probes = 10;
    timings.stopWait = 500ms;
    return timings;
}

// Time limits for connecting over Wi-Fi, short enough for tests.
inline WirelessTimings quickWirelessTimings() {
    using namespace std::chrono_literals;
    WirelessTimings timings;
    timings.refusalRetry = 20ms;
    timings.refusalWindow = 400ms;
    timings.attemptLimit = 2s;
    timings.verifyWindow = 300ms;
    timings.verifyInterval = 20ms;
    timings.probe = 200ms;
    timings.listing = 1s;
    timings.serverStartWindow = 5s;
    timings.serverProbeInterval = 20ms;
    return timings;
}

// A provider of the home directory that answers the same every time; none gives the server the
// app's own home.
inline BundledAdb::HomeDirectoryProvider fixedHome(std::optional<QString> directory) {
    return [directory]() -> QCoro::Task<std::optional<QString>> {
        return [](std::optional<QString> value) -> QCoro::Task<std::optional<QString>> {
            co_return value;
        }(directory);
    };
}

// A bridge on the fake adb executable, looking for its shared server on the given port.
inline BundledAdbOptions fakeAdbOptions(quint16 sharedPort) {
    BundledAdbOptions options;
    options.executable = FakeAdbRun::executable();
    options.sharedPort = sharedPort;
    options.timings = quickAdbTimings();
    options.wireless = quickWirelessTimings();
    return options;
}

} // namespace cordaway::testing
