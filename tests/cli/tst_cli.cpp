// cordaway-cli end to end: the real executable, copied into a folder beside the fake adb, as an
// installed command finds its adb next to itself.
#include "FakeAdbRun.h"
#include "FakeAdbServer.h"
#include "ProcessProbe.h"

#include "adb/ConnectIssue.h"
#include "l10n/AppLocalizationsLookup.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace cordaway::testing;

namespace {

// What a finished command left behind, with its two output streams decoded as UTF-8 and kept
// apart, so a test can compare the rows on stdout and separately require that stderr stayed empty.
struct CliRun {
    // No process can end with -1, so a result that was not filled in cannot pass for a success.
    int exitCode = -1;
    QString out;
    QString err;
};

// A temporary folder holding the command and its adb, together with the environment the command
// gets. The setters only record values, and these take effect at the next start. The folder goes
// away with the object, so it has to outlive each process started from it; tests declare it before
// their QProcess or WatchRun for that reason.
class CliFolder {
public:
    CliFolder() {
        // The real command is expected beside the test executable. The fake adb is copied under
        // the plain name adb, because that is the name looked for next to the command.
        const QDir bin(QCoreApplication::applicationDirPath());
        QFile::copy(bin.filePath(QStringLiteral("cordaway-cli")), cli());
        QFile::copy(FakeAdbRun::executable(), m_dir.filePath(QStringLiteral("adb")));
    }

    QString cli() const { return m_dir.filePath(QStringLiteral("cordaway-cli")); }

    // The user's standard adb server, where Wi-Fi connections are made; none runs by default.
    void useStandardServer(quint16 port) { m_standardPort = port; }
    // ANDROID_ADB_SERVER_PORT as the user set it, instead of a port.
    void setServerPortVariable(const QString& value) { m_serverPortVariable = value; }
    void setLanguage(const QString& language) { m_language = language; }

    // Returns without waiting for the process. Whatever has to be in place before the launch, such
    // as a signal spy or PseudoTerminal::attach, must therefore be set up by the caller first.
    void start(QProcess& process, const QStringList& arguments) const {
        process.setProcessEnvironment(environment());
        process.start(cli(), arguments);
    }

    // Built afresh from the fields at each call, so one folder can serve several runs with
    // different settings.
    QProcessEnvironment environment() const {
        // The command inherits the test process's own variables, and only the ones that would make
        // the outcome depend on the user's machine are replaced below.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A text from setServerPortVariable wins, even over a port given to useStandardServer;
        // then comes that port; with neither, an unused port is chosen. For example, "abc" is
        // passed on as it stands, and a folder left at its defaults names a port where no server
        // answers, so the user's own adb server stays out of the test.
        environment.insert(QStringLiteral("ANDROID_ADB_SERVER_PORT"),
                           m_serverPortVariable.value_or(
                               QString::number(m_standardPort ? m_standardPort : unusedPort())));
        // Set in each run, so the language of the person running the tests does not change the
        // texts that are compared.
        environment.insert(QStringLiteral("LANGUAGE"), m_language);
        // The automatic mode's lock, away from the user's own.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        return environment;
    }

    // The event loop runs meanwhile, so a server in this process can answer the command.
    CliRun run(const QStringList& arguments) const {
        // The process lives only for this call. That is why tests can write CliFolder().run(...):
        // the temporary folder lasts until the end of the full expression, and by then the command
        // has ended.
        QProcess process;
        // Created before the start, so that the end of a very quick command is not missed.
        QSignalSpy finished(&process, &QProcess::finished);
        start(process, arguments);
        // Spins the event loop for at most 30 seconds and returns as soon as the command ends.
        // QProcess::waitForFinished would block the loop instead, and a FakeAdbServer living in
        // this process could then not answer the command that is being waited for.
        finished.wait(30000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

private:
    // Also the command's XDG_RUNTIME_DIR, so two commands started from the same CliFolder meet at
    // the same lock, while commands of different folders do not. secondWatchWaitsForTheFirst
    // depends on this.
    QTemporaryDir m_dir;
    // Zero stands for no server given, and environment() then picks an unused port.
    quint16 m_standardPort = 0;
    // Optional rather than empty by default, so that an empty text could also be handed to the
    // command as the variable's value.
    std::optional<QString> m_serverPortVariable;
    QString m_language = QStringLiteral("en");
};

// A pseudo-terminal in raw mode (no line-ending translation), which the command sees as its
// stdout or stderr, as on a user's terminal; the other streams stay pipes.
class PseudoTerminal {
public:
    // The enumerators are the descriptor numbers themselves, so attach() can give them to dup2
    // without a mapping.
    enum class Stream { out = STDOUT_FILENO, err = STDERR_FILENO };

    // Raw mode keeps a written "\n" from turning into "\r\n". listOnATerminal compares whole lines
    // and progressOnATerminal splits at each carriage return, so added ones would break both. The
    // master is made non-blocking for the sake of written().
    PseudoTerminal() {
        termios raw{};
        cfmakeraw(&raw);
        // On failure QVERIFY records the failed test and returns, but only from this constructor;
        // the descriptors then keep their initial -1.
        QVERIFY(::openpty(&m_master, &m_slave, nullptr, &raw, nullptr) == 0);
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    ~PseudoTerminal() {
        ::close(m_master);
        ::close(m_slave);
    }
    // A copy would hold the same two descriptors, and its destructor would close them a second
    // time.
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Must be called before the process starts. The modifier runs in the child after QProcess has
    // connected its pipes and before the command is executed, so dup2 replaces the pipe of the
    // chosen stream with the terminal, and QProcess then reads nothing from that stream. The
    // descriptor is captured by value, and dup2 is one of the calls permitted between fork and
    // exec.
    void attach(QProcess& process, Stream stream) const {
        process.setChildProcessModifier([slave = m_slave, fd = int(stream)] { ::dup2(slave, fd); });
    }

    // What the command wrote, once it ended.
    QString written() const {
        // Until this is called, the output waits in the terminal's kernel buffer, which is
        // limited. That suits the short outputs here; a command writing more than fits would block
        // before it could end.
        QByteArray bytes;
        char buffer[4096];
        // This object still holds the slave side open, so the master sees no hang-up when the
        // command ends. The loop stops because the non-blocking read returns -1 once the buffer is
        // empty; a blocking read would wait forever.
        for (ssize_t n; (n = ::read(m_master, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, n);
        }
        return QString::fromUtf8(bytes);
    }

private:
    int m_master = -1;
    int m_slave = -1;
};

// The command with one stream on a pseudo-terminal: what the terminal shows, and the pipes.
struct TerminalRun {
    // Holds the exit code and both pipes, but the field of the stream that went to the terminal is
    // empty, since nothing reached its pipe.
    CliRun pipes;
    QString terminal;
};

// The counterpart of CliFolder::run for a command that finds a terminal at one stream. It spins
// the event loop in the same way, so a StandardServer in the test can answer here too.
TerminalRun runOnTerminal(const CliFolder& folder, const QStringList& arguments,
                          PseudoTerminal::Stream stream) {
    PseudoTerminal terminal;
    QProcess process;
    // Before the start, because the child modifier is applied only while the process is being
    // launched.
    terminal.attach(process, stream);
    QSignalSpy finished(&process, &QProcess::finished);
    folder.start(process, arguments);
    finished.wait(30000);
    // The terminal is read last, after the wait for the command's end, and while both of its
    // descriptors are still open.
    return {{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
             QString::fromUtf8(process.readAllStandardError())},
            terminal.written()};
}

// Makes rows comparable that arrive in whatever order the work ends. The expected rows therefore
// have to be written in sorted order: the row for AAA comes before the one for BBB even where the
// arguments name BBB first.
QStringList sorted(QStringList lines) {
    lines.sort();
    return lines;
}

// A running `watch`, whose output the test reads as it comes.
class WatchRun {
public:
    // Returns at once, while the command is still coming up. Tests wait for a sign of life, such
    // as a listing or a row, before they change the devices.
    WatchRun(const CliFolder& folder, const QStringList& options) {
        folder.start(m_process, QStringList{"watch"} + options);
    }
    // A failing check returns from the test early and leaves the command running. SIGTERM lets it
    // stop its own server first, whereas QProcess's destructor would kill it outright. After an
    // explicit stop() there is nothing left to do.
    ~WatchRun() {
        if (m_process.state() != QProcess::NotRunning) {
            stop(SIGTERM);
        }
    }

    // Reading takes the bytes out of QProcess, so they are collected in m_out and each call
    // returns everything printed so far. This lets QTRY_COMPARE call it repeatedly, and it also
    // works after the command has ended. A last line still being written is returned as far as it
    // has come.
    QStringList lines() {
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_out.split(u'\n', Qt::SkipEmptyParts);
    }
    // Collected like the lines of stdout, so repeated calls do not lose earlier text.
    QString err() {
        m_err += QString::fromUtf8(m_process.readAllStandardError());
        return m_err;
    }
    // The exit status.
    int stop(int signalNumber) {
        ::kill(pid_t(m_process.processId()), signalNumber);
        // A command that the signal itself killed has the exit status CrashExit. It gives -1 just
        // like one that does not end within 10 seconds, so neither can be taken for an orderly end
        // with 128 plus the signal's number, such as 130 for SIGINT.
        if (!m_process.waitForFinished(10000) || m_process.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        return m_process.exitCode();
    }

private:
    QProcess m_process;
    QString m_out;
    QString m_err;
};

QJsonObject lab(const char* serial, const char* usb, int transportId, const char* state,
                int host = 0) {
    QJsonObject device{
        {"serial", serial}, {"usb", usb}, {"transportId", transportId}, {"state", state}};
    // Host 0 leaves the address out altogether, instead of giving the device one that ends in 0.
    if (host) {
        device.insert("address",
                      QStringLiteral("9: wlan0 inet 10.0.0.%1/24 scope global wlan0\n").arg(host));
    }
    return device;
}

// How many device listings the private server answered.
int listings(const FakeAdbRun& run) {
    int count = 0;
    for (const QJsonObject& event : run.events()) {
        // The prefix also matches the long form host:devices-l. Events without a request have an
        // empty text here and add nothing. The count grows as the command polls, so tests compare
        // it with an earlier value to know that further listings have passed.
        count += event.value("request").toString().startsWith(u"host:devices") ? 1 : 0;
    }
    return count;
}

// A standard server that lists no USB device, so the command switches devices through its
// private server and connects here: 10.0.0.11:5555 accepts, 10.0.0.99:5555 does not answer.
struct StandardServer {
    // Lives in the test's own process and so answers only while the event loop runs, as it does in
    // CliFolder::run, runOnTerminal and the QTRY macros.
    FakeAdbServer server;

    // With the addresses that some other tool connected before the command.
    explicit StandardServer(const QStringList& connectedBefore = {}) {
        server.endpoints = {{QStringLiteral("10.0.0.11:5555"), 0, false, QStringLiteral("device")},
                            {QStringLiteral("10.0.0.99:5555"), 0, true, QStringLiteral("device")}};
        for (const QString& address : connectedBefore) {
            alreadyConnected(address);
        }
        // Comes last, so the endpoints and earlier connections are in place before a command can
        // ask for them. Tests that change the devices later do so before they start the command.
        server.listen();
    }

    // A Wi-Fi connection is listed with its address as the serial number and without a USB path.
    void alreadyConnected(const QString& address) {
        FakeDevice device;
        device.serial = address;
        // Counts up from 90 with the size of the list: the first device gets 90, the next 91. That
        // keeps the numbers distinct and away from the small ones that the tests give to USB
        // devices.
        device.transportId = 90 + server.devices.size();
        server.devices.append(device);
    }
};

// One device for each case the tests need: AAA is ready and has an address and a model, BBB is not
// yet allowed, and CCC is ready but has neither address nor model. A device without a state counts
// as ready. Tests refer to these by position, so the order matters.
QJsonArray labDevices() {
    const QString wifi = QStringLiteral("9: wlan0 inet 10.0.0.%1/24 scope global wlan0\n");
    return {
        QJsonObject{{"serial", "AAA"},
                    {"usb", "1-1"},
                    {"model", "Pixel_7"},
                    {"transportId", 1},
                    {"address", wifi.arg(11)}},
        QJsonObject{
            {"serial", "BBB"}, {"usb", "1-2"}, {"state", "unauthorized"}, {"transportId", 2}},
        QJsonObject{{"serial", "CCC"}, {"usb", "1-3"}, {"transportId", 3}},
    };
}

} // namespace

// Each test runs the real executable against its own FakeAdbRun, which is created even where no
// adb may be started, because its record is what shows that none was. The exit status follows one
// scheme: 0 when everything asked for worked, 1 when a device or address failed or nothing was
// ready, 2 when the command could not do its work or was called wrongly, and 128 plus the number
// after a signal.
class CliTest : public QObject {
    Q_OBJECT
private slots:
    void listAsJson() {
        FakeAdbRun run;
        run.setDevices(labDevices());
        CliFolder folder;
        const CliRun result = folder.run({"list", "--json"});
        QCOMPARE(result.exitCode, 0);
        const QJsonObject root = QJsonDocument::fromJson(result.out.toUtf8()).object();
        // The default given to toBool is the opposite of the expected value, so a missing key
        // fails here instead of passing as false. Other tests use the same form.
        QCOMPARE(root.value("permissionIssue").toBool(true), false);
        const QJsonArray devices = root.value("devices").toArray();
        QCOMPARE(devices.size(), 3);
        const QJsonObject first = devices.at(0).toObject();
        QCOMPARE(first.value("serial").toString(), QStringLiteral("AAA"));
        // The fake adb lists Pixel_7, with the underscore adb uses, and the command shows it as a
        // space.
        QCOMPARE(first.value("model").toString(), QStringLiteral("Pixel 7"));
        QCOMPARE(first.value("busAddress").toString(), QStringLiteral("usb:1-1"));
        QCOMPARE(first.value("transportId").toInt(), 1);
        QCOMPARE(devices.at(1).toObject().value("state").toString(),
                 QStringLiteral("unauthorized"));
        // True only for a key that is present with the value null; a missing key would be
        // undefined and fail.
        QVERIFY(devices.at(2).toObject().value("model").isNull());
        QCOMPARE(run.starts().size(), 1);
        // The private server must not outlive the command. Its process may take a moment to
        // disappear, hence the retry.
        QTRY_VERIFY(!processAlive(run.pid(0)));
    }

    void listAsText() {
        FakeAdbRun run;
        run.setDevices(labDevices());
        const CliRun result = CliFolder().run({"list"});
        QCOMPARE(result.exitCode, 0);
        // The second row, BBB, has neither a model nor an address, so it shows the dash that
        // stands for an unknown model. value() returns an empty text instead of asserting if there
        // are fewer rows.
        QCOMPARE(result.out.split(u'\n', Qt::SkipEmptyParts).value(1),
                 QStringLiteral("BBB\tunauthorized\t-\tusb:1-2"));
    }

    // Devices the standard server has on Wi-Fi come after the USB ones, marked as such; the
    // standard server is only asked, never started.
    void listShowsWifiDevices() {
        FakeAdbRun run;
        run.setDevices(labDevices());
        StandardServer standard;
        FakeDevice pixel;
        pixel.serial = QStringLiteral("10.0.0.11:5555");
        pixel.model = QStringLiteral("Pixel 8");
        pixel.transportId = 90;
        FakeDevice dropped;
        dropped.serial = QStringLiteral("10.0.0.12:40123");
        dropped.state = QStringLiteral("offline");
        dropped.transportId = 91;
        standard.server.devices = {pixel, dropped};
        CliFolder folder;
        folder.useStandardServer(standard.server.port());

        const CliRun text = folder.run({"list"});
        QCOMPARE(text.exitCode, 0);
        // Skips the three USB rows of labDevices and leaves the Wi-Fi ones.
        QCOMPARE(text.out.split(u'\n', Qt::SkipEmptyParts).mid(3),
                 QStringList({"10.0.0.11:5555\tready\tPixel 8\twifi",
                              "10.0.0.12:40123\toffline\t-\twifi"}));

        // A second command from the same folder, which is why two server starts are expected at
        // the end.
        const CliRun json = folder.run({"list", "--json"});
        QCOMPARE(json.exitCode, 0);
        const QJsonArray devices =
            QJsonDocument::fromJson(json.out.toUtf8()).object().value("devices").toArray();
        QStringList transports;
        for (const QJsonValue& device : devices) {
            transports.append(device["transport"].toString());
        }
        QCOMPARE(transports, QStringList({"usb", "usb", "usb", "wifi", "wifi"}));
        const QJsonObject wifi = devices.at(3).toObject();
        QCOMPARE(wifi.value("serial").toString(), QStringLiteral("10.0.0.11:5555"));
        QCOMPARE(wifi.value("model").toString(), QStringLiteral("Pixel 8"));
        QCOMPARE(devices.at(4)["state"].toString(), QStringLiteral("offline"));
        QVERIFY(devices.at(4)["model"].isNull());
        // Only the private server for the USB devices, once per command.
        QCOMPARE(run.starts().size(), 2);
        QVERIFY(!standard.server.requests.contains(QStringLiteral("host:kill")));
    }

    // What the shell's completion reads: what a server that already runs lists, and no server
    // started for it, whether one runs or not.
    void listWithoutStartingAServer_data() {
        QTest::addColumn<bool>("standardRuns");
        QTest::addColumn<bool>("standardHasUsb");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a standard server with a USB device")
            << true << true
            << QStringList{"EEE\tready\t-\tusb:2-1", "10.0.0.11:5555\tready\t-\twifi"};
        QTest::newRow("a standard server with Wi-Fi devices only")
            << true << false << QStringList{"10.0.0.11:5555\tready\t-\twifi"};
        QTest::newRow("no server") << false << false << QStringList{};
    }

    void listWithoutStartingAServer() {
        QFETCH(bool, standardRuns);
        QFETCH(bool, standardHasUsb);
        QFETCH(QStringList, expected);
        FakeAdbRun run;
        // These devices must not turn up in any row: they would be listed only by a server the
        // command started itself, so their absence supports the count of zero starts below.
        run.setDevices(labDevices());
        CliFolder folder;
        std::optional<StandardServer> standard;
        // Stays empty in the row without a server. The folder then has no standard port, and the
        // command is pointed at an unused one.
        if (standardRuns) {
            standard.emplace();
            if (standardHasUsb) {
                FakeDevice usb;
                usb.serial = QStringLiteral("EEE");
                usb.usbPath = QStringLiteral("2-1");
                usb.transportId = 5;
                standard->server.devices.append(usb);
            }
            // Added after the USB device, matching the order of the expected rows.
            standard->alreadyConnected(QStringLiteral("10.0.0.11:5555"));
            folder.useStandardServer(standard->server.port());
        }
        const CliRun result = folder.run({"list", "--no-start"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out.split(u'\n', Qt::SkipEmptyParts), expected);
        QCOMPARE(run.starts().size(), 0);
    }

    // A server that accepts and never answers ends the listing as one that could not be listed
    // (within a second, which no test times); the shell completing from it gets nothing.
    void listWithoutStartingAServerEndsOnASilentOne() {
        FakeAdbRun run;
        StandardServer standard;
        standard.server.silent = true;
        CliFolder folder;
        folder.useStandardServer(standard.server.port());
        const CliRun result = folder.run({"list", "--no-start"});
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QString());
        // The reason comes from the English catalogue, so a reworded message does not break the
        // test; only the program's name in front is fixed here.
        QCOMPARE(result.err.trimmed(),
                 QStringLiteral("cordaway-cli: ") +
                     cordaway::lookupAppLocalizations(QStringLiteral("en"))->timedOut());
        QCOMPARE(run.starts().size(), 0);
    }

    // The rows come in the order the devices' work ends, so they are compared sorted; the
    // streaming tests below check the order. Nothing goes to stderr: no progress into a pipe.
    void enable_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("lines");
        // With --all, BBB is left out because it is not ready: it has no row and does not spoil
        // the exit code. Named explicitly, as in the next row, it gets its reason and the exit
        // code becomes 1, although AAA succeeds.
        QTest::newRow("all ready devices")
            << QStringList{"enable", "--all", "--no-connect"} << 0
            << QStringList{"AAA\t10.0.0.11:5555", "CCC\t-\tenabled, no address"};
        QTest::newRow("a named device that is not ready")
            << QStringList{"enable", "BBB", "AAA", "--no-connect"} << 1
            << QStringList{"AAA\t10.0.0.11:5555", "BBB\t-\tUnlock your device, then tap Allow."};
        QTest::newRow("a serial that is not attached")
            << QStringList{"enable", "ZZZ", "AAA", "--no-connect"} << 1
            << QStringList{"AAA\t10.0.0.11:5555",
                           "ZZZ\t-\tNo device with serial number ZZZ is attached over USB."};
    }

    void enable() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, lines);
        FakeAdbRun run;
        run.setDevices(labDevices());
        const CliRun result = CliFolder().run(arguments);
        QCOMPARE(sorted(result.out.split(u'\n', Qt::SkipEmptyParts)), lines);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, exitCode);
    }

    void enableAsJson() {
        FakeAdbRun run;
        run.setDevices(labDevices());
        const CliRun result = CliFolder().run({"enable", "--all", "--json", "--no-connect"});
        const QJsonArray results =
            QJsonDocument::fromJson(result.out.toUtf8()).object().value("results").toArray();
        QCOMPARE(results.size(), 2);
        // Unlike the text rows, these are read by position: AAA first, then CCC. BBB is missing
        // because --all takes only ready devices.
        QCOMPARE(results.at(0).toObject().value("address").toString(),
                 QStringLiteral("10.0.0.11:5555"));
        QCOMPARE(results.at(1).toObject().value("enabled").toBool(), true);
        QVERIFY(results.at(1).toObject().value("address").isNull());
        // With --no-connect the key is absent, not false, so a reader can tell a connection not
        // asked for from one that failed.
        QVERIFY(!results.at(0).toObject().contains("connected"));
        // A success's message is null: the address is in its own field.
        for (const QJsonValue& row : results) {
            QCOMPARE(row["message"], QJsonValue(QJsonValue::Null));
        }
    }

    // One object per device as its work ends, in the same form as the document's results.
    void enableAsJsonLines() {
        FakeAdbRun run;
        run.setDevices(labDevices());
        const CliRun result =
            CliFolder().run({"enable", "ZZZ", "AAA", "--json-lines", "--no-connect"});
        QCOMPARE(result.exitCode, 1);
        // Keyed by serial number because the lines come in the order the work ends. A QMap also
        // keeps its keys sorted, which is what the comparison of keys() relies on.
        QMap<QString, QJsonObject> rows;
        for (const QString& line : result.out.split(u'\n', Qt::SkipEmptyParts)) {
            const QJsonObject row = QJsonDocument::fromJson(line.toUtf8()).object();
            rows.insert(row["serial"].toString(), row);
        }
        QCOMPARE(rows.keys(), QStringList({"AAA", "ZZZ"}));
        QCOMPARE(rows["AAA"]["address"].toString(), QStringLiteral("10.0.0.11:5555"));
        QCOMPARE(rows["AAA"]["message"], QJsonValue(QJsonValue::Null));
        QCOMPARE(rows["ZZZ"]["enabled"].toBool(true), false);
        QCOMPARE(rows["ZZZ"]["issue"].toString(), QStringLiteral("notFound"));
        QCOMPARE(rows["ZZZ"]["message"].toString(),
                 QStringLiteral("No device with serial number ZZZ is attached over USB."));
    }

    // Connections are made on the standard server, after the switch and by their own commands.
    void wireless_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("connectedBefore");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("lines");
        // The text must match to the character, including the typographic apostrophe and the
        // non-breaking hyphen in Wi‑Fi.
        const QString unreachable = QStringLiteral(
            "Couldn’t reach the device over Wi‑Fi. Make sure this computer is on the same "
            "network.");
        QTest::newRow("enable connects") << QStringList{"enable", "AAA"} << QStringList{} << 0
                                         << QStringList{"AAA\t10.0.0.11:5555\tconnected"};
        // Switching CCC works, but without an address it cannot be connected. Since connecting was
        // part of the request, the exit code is 1.
        QTest::newRow("enable of a device without an address")
            << QStringList{"enable", "CCC"} << QStringList{} << 1
            << QStringList{"CCC\t-\tFind your device’s IP address in its network "
                           "settings and connect on port 5555."};
        QTest::newRow("connect, the port 5555 when none is given")
            << QStringList{"connect", "10.0.0.11"} << QStringList{} << 0
            << QStringList{"10.0.0.11:5555\tconnected"};
        // One address failing does not keep the other from being connected; both get a row, and
        // the exit code is 1.
        QTest::newRow("connect to an address that does not answer")
            << QStringList{"connect", "10.0.0.11:5555", "10.0.0.99:5555"} << QStringList{} << 1
            << QStringList{"10.0.0.11:5555\tconnected", "10.0.0.99:5555\t" + unreachable};
        QTest::newRow("disconnect")
            << QStringList{"disconnect", "10.0.0.11:5555"} << QStringList{"10.0.0.11:5555"} << 0
            << QStringList{"10.0.0.11:5555\tdisconnected"};
        QTest::newRow("disconnect all")
            << QStringList{"disconnect", "--all"} << QStringList{"10.0.0.11:5555", "10.0.0.12:5555"}
            << 0 << QStringList{"10.0.0.11:5555\tdisconnected", "10.0.0.12:5555\tdisconnected"};
        QTest::newRow("disconnect an address the server has no connection to")
            << QStringList{"disconnect", "10.0.0.11:5555", "10.0.0.13:5555"}
            << QStringList{"10.0.0.11:5555"} << 1
            << QStringList{"10.0.0.11:5555\tdisconnected",
                           "10.0.0.13:5555\t10.0.0.13:5555 is not connected over Wi‑Fi."};
        // The whole line is compared, so the order of the keys counts. QJsonObject writes them
        // sorted by name: address, disconnected, issue, message.
        QTest::newRow("disconnect an address the server has no connection to, as JSON")
            << QStringList{"disconnect", "10.0.0.13:5555", "--json"} << QStringList{} << 1
            << QStringList{"{\"results\":[{\"address\":\"10.0.0.13:5555\",\"disconnected\":false,"
                           "\"issue\":\"notConnected\",\"message\":\"10.0.0.13:5555 is not "
                           "connected over Wi‑Fi.\"}]}"};
        QTest::newRow("disconnect, as JSON")
            << QStringList{"disconnect", "10.0.0.11:5555", "--json"}
            << QStringList{"10.0.0.11:5555"} << 0
            << QStringList{"{\"results\":[{\"address\":\"10.0.0.11:5555\",\"disconnected\":true,"
                           "\"issue\":null,\"message\":null}]}"};
    }

    void wireless() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, connectedBefore);
        QFETCH(int, exitCode);
        QFETCH(QStringList, lines);
        FakeAdbRun run;
        run.setDevices(labDevices());
        StandardServer standard(connectedBefore);
        CliFolder folder;
        folder.useStandardServer(standard.server.port());
        const CliRun result = folder.run(arguments);
        QCOMPARE(sorted(result.out.split(u'\n', Qt::SkipEmptyParts)), lines);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, exitCode);
        // The user's server is spoken to, never replaced: no adb started for it.
        for (const QJsonObject& start : run.starts()) {
            QVERIFY(!start["arguments"].toVariant().toStringList().contains("start-server"));
        }
        if (arguments.first() == u"disconnect") {
            // Each disconnect case names or includes whatever was connected before, so the server
            // must have nothing left to list, even where another of the addresses failed.
            QCOMPARE(standard.server.longListing(), QString());
        }
    }

    // A port variable that adb refuses ends every command as adb ends: with its reason, and
    // without an adb server asked or started anywhere.
    void invalidServerPortVariable_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("list") << "abc" << QStringList{"list"};
        // The trailing space matters: the text would be a valid port without it, and the error has
        // to quote it unchanged. Trimming stderr in the test does not touch it, because the
        // closing quotation mark follows.
        QTest::newRow("connect") << "5038 " << QStringList{"connect", "10.0.0.11"};
        QTest::newRow("enable") << "0" << QStringList{"enable", "--all"};
    }

    void invalidServerPortVariable() {
        QFETCH(QString, value);
        QFETCH(QStringList, arguments);
        FakeAdbRun run;
        run.setDevices(labDevices());
        CliFolder folder;
        folder.setServerPortVariable(value);
        const CliRun result = folder.run(arguments);
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.err.trimmed(),
                 QStringLiteral("cordaway-cli: $ANDROID_ADB_SERVER_PORT must be a positive number "
                                "less than 65535: got \"%1\"")
                     .arg(value));
        QCOMPARE(result.out, QString());
        QCOMPARE(run.starts().size(), 0);
    }

    // The listing that disconnect --all needs ends without its frame: the server's failure.
    void disconnectAllWithTheListingCut() {
        FakeAdbRun run;
        StandardServer standard;
        standard.alreadyConnected("10.0.0.11:5555");
        // Set before the command runs, so its listing breaks off. Without a complete listing the
        // command cannot know what to disconnect, and the check at the end requires that it sent
        // no disconnect for an address it might have read.
        standard.server.listingCut = true;
        CliFolder folder;
        folder.useStandardServer(standard.server.port());
        const CliRun result = folder.run({"disconnect", "--all"});
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.err, QStringLiteral("cordaway-cli: Can’t connect to ADB. Try again.\n"));
        QVERIFY(!standard.server.requests.contains("host:disconnect:10.0.0.11:5555"));
    }

    void wirelessAsJson() {
        FakeAdbRun run;
        run.setDevices(labDevices());
        StandardServer standard;
        CliFolder folder;
        folder.useStandardServer(standard.server.port());
        const CliRun enabled = folder.run({"enable", "--all", "--json"});
        // AAA is connected, but CCC has no address to connect to, and one such device is enough
        // for 1.
        QCOMPARE(enabled.exitCode, 1);
        const QJsonArray results =
            QJsonDocument::fromJson(enabled.out.toUtf8()).object().value("results").toArray();
        QCOMPARE(results.at(0).toObject().value("connected").toBool(), true);
        QVERIFY(results.at(0).toObject().value("connectIssue").isNull());
        QVERIFY(results.at(0).toObject().value("connectMessage").isNull());
        QCOMPARE(results.at(1).toObject().value("connected").toBool(true), false);
        QCOMPARE(results.at(1).toObject().value("connectIssue").toString(),
                 QStringLiteral("missingAddress"));

        // Given without a port, so the row must show the address completed with 5555.
        const CliRun connected = folder.run({"connect", "10.0.0.99", "--json"});
        QCOMPARE(connected.exitCode, 1);
        const QJsonObject row = QJsonDocument::fromJson(connected.out.toUtf8())
                                    .object()
                                    .value("results")
                                    .toArray()
                                    .at(0)
                                    .toObject();
        QCOMPARE(row.value("address").toString(), QStringLiteral("10.0.0.99:5555"));
        QCOMPARE(row.value("connected").toBool(true), false);
        // The issue is a fixed word for programs to test, while connectMessage is the sentence
        // meant for people.
        QCOMPARE(row.value("connectIssue").toString(), QStringLiteral("unreachable"));
        QVERIFY(row.value("connectMessage").toString().startsWith("Couldn’t reach"));
    }

    // As coreutils do: what is wrong and a hint, not the whole usage, and no server started.
    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // The placeholder takes the argument exactly as typed, so the user can recognise it in the
        // message.
        const QString notAnAddress = QStringLiteral(
            "not an address: '%1' (give IP or host, and a port if not 5555; an IPv6 address with a "
            "port in brackets: [fe80::1]:5555)");
        QTest::newRow("no command") << QStringList{} << "missing command";
        QTest::newRow("unknown command")
            << QStringList{"frobnicate"} << "unknown command 'frobnicate'";
        QTest::newRow("enable without devices")
            << QStringList{"enable"} << "enable needs --all or at least one serial number";
        QTest::newRow("all and serials") << QStringList{"enable", "--all", "AAA"}
                                         << "give either --all or serial numbers, not both";
        QTest::newRow("unknown option")
            << QStringList{"list", "--yaml"} << "unknown option '--yaml'";
        QTest::newRow("JSON lines are for results")
            << QStringList{"list", "--json-lines"} << "unknown option '--json-lines'";
        QTest::newRow("connect without an address")
            << QStringList{"connect"} << "connect needs at least one address";
        QTest::newRow("connect to something that is not an address")
            << QStringList{"connect", "10.0.0.1;reboot"} << notAnAddress.arg("10.0.0.1;reboot");
        // Ports end at 65535, so 70000 is refused as part of the address before any server is
        // asked.
        QTest::newRow("a port out of range")
            << QStringList{"connect", "10.0.0.1:70000"} << notAnAddress.arg("10.0.0.1:70000");
        QTest::newRow("disconnect without an address")
            << QStringList{"disconnect"} << "disconnect needs --all or at least one address";
        QTest::newRow("disconnect all and an address")
            << QStringList{"disconnect", "--all", "10.0.0.1"}
            << "give either --all or addresses, not both";
        QTest::newRow("no-connect is an enable option")
            << QStringList{"connect", "--no-connect"} << "unknown option '--no-connect'";
        QTest::newRow("an argument list does not take")
            << QStringList{"list", "AAA"} << "unexpected argument 'AAA'";
        QTest::newRow("help with more")
            << QStringList{"--help", "list"} << "--help takes no arguments";
        QTest::newRow("no-start is a list option")
            << QStringList{"enable", "--all", "--no-start"} << "unknown option '--no-start'";
        QTest::newRow("watch takes no serials")
            << QStringList{"watch", "AAA"} << "unexpected argument 'AAA'";
        QTest::newRow("watch prints JSON lines, not one document")
            << QStringList{"watch", "--json"} << "unknown option '--json'";
    }

    void usageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        // Created only so that starts() can show that the wrong call did not get as far as
        // starting adb.
        FakeAdbRun run;
        const CliRun result = CliFolder().run(arguments);
        QCOMPARE(result.exitCode, 2);
        // All of stderr is compared, so a usage text added after the hint would fail the test.
        QCOMPARE(result.err,
                 "cordaway-cli: " + error + "\nTry 'cordaway-cli --help' for more information.\n");
        QCOMPARE(result.out, QString());
        QCOMPARE(run.starts().size(), 0);
    }

    void inventoryFailureIsExitStatusTwo() {
        FakeAdbRun run;
        run.setMode("exit");
        const CliRun result = CliFolder().run({"list"});
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.err, QStringLiteral("cordaway-cli: Can’t connect to ADB. Try again.\n"));
    }

    void versionAndHelp() {
        const CliFolder folder;
        // The version macro is joined to the literal by the preprocessor's output of adjacent
        // strings, so the build must define it as a quoted text.
        QCOMPARE(folder.run({"--version"}).out.trimmed(),
                 QStringLiteral("cordaway-cli " CORDAWAY_VERSION));
        const CliRun help = folder.run({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains(QStringLiteral("cordaway-cli enable")));
    }

    // A signal ends the command only after its private server has stopped in order (SIGTERM
    // first, SIGKILL a second later for a server that ignores it), with 128 + the signal's
    // number and nothing on stderr. SIGKILL leaves the server to the kernel.
    void signalEndsTheCommandAfterItsServer_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QStringList>("arguments");
        // The list commands are signalled as soon as their server has been started, the enable
        // commands only once a switch has been requested. The command's first argument decides
        // this in the test itself.
        QTest::newRow("SIGINT during the server's start")
            << int(SIGINT) << QByteArray("mute") << QStringList{"list"};
        QTest::newRow("SIGTERM during the server's start")
            << int(SIGTERM) << QByteArray("mute") << QStringList{"list"};
        QTest::newRow("SIGTERM mid-enable")
            << int(SIGTERM) << QByteArray("serve") << QStringList{"enable", "--all"};
        QTest::newRow("SIGHUP mid-enable, server ignoring SIGTERM")
            << int(SIGHUP) << QByteArray("stubborn") << QStringList{"enable", "AAA"};
        QTest::newRow("SIGKILL mid-enable")
            << int(SIGKILL) << QByteArray("serve") << QStringList{"enable", "--all"};
    }

    void signalEndsTheCommandAfterItsServer() {
        QFETCH(int, signalNumber);
        QFETCH(QByteArray, mode);
        QFETCH(QStringList, arguments);
        FakeAdbRun run;
        run.setMode(mode);
        run.setDevices(labDevices());
        // Longer than the 10 seconds the command is given to end, so an enable that simply
        // finished its work cannot be mistaken for one that reacted to the signal.
        run.setSwitchDelay(std::chrono::seconds(30));
        CliFolder folder;
        QProcess process;
        folder.start(process, arguments);
        QTRY_COMPARE(run.starts().size(), 1);
        const qint64 server = run.pid(0);
        if (arguments.first() == u"enable") {
            // Waits until the server has received the switch, so the signal really falls in the
            // middle of the work.
            QTRY_VERIFY(run.sawRequest(server, QStringLiteral("tcpip:5555")));
        }
        ::kill(pid_t(process.processId()), signalNumber);
        // Blocking the event loop does no harm here, since the adb server is a process of its own
        // and nothing in the test has to answer.
        QVERIFY(process.waitForFinished(10000));
        // SIGKILL cannot be handled, so there is no exit code to check. The server ends separately
        // from the command, and its end is therefore waited for.
        if (signalNumber == SIGKILL) {
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
            QTRY_VERIFY(!processAlive(server));
            return;
        }
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // For example 130 for SIGINT, 143 for SIGTERM and 129 for SIGHUP.
        QCOMPARE(process.exitCode(), 128 + signalNumber);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
        QVERIFY(run.sawTerminate(server));
        // Checked without a retry on purpose: the command may end only when its server is already
        // gone.
        QVERIFY(!processAlive(server));
    }

    void controlCharactersNeverReachTheTerminal() {
        FakeAdbRun run;
        // The literal is split because a hexadecimal escape takes as many digits as follow it, so
        // the 2 would otherwise become part of \x9b.
        const QString hostile = QStringLiteral("E\x1b]0;owned\x07\x9b"
                                               "2J");
        run.setDevices({QJsonObject{{"serial", hostile}, {"usb", "1-1"}, {"transportId", 1}}});
        CliFolder folder;
        const CliRun text = folder.run({"list"});
        // Each of the three control characters, 0x1b, 0x07 and 0x9b, becomes one replacement
        // character, and the printable rest stays as it was.
        QCOMPARE(text.out, QStringLiteral("E\uFFFD]0;owned\uFFFD\uFFFD"
                                          "2J\tready\t-\tusb:1-1\n"));
        // JSON keeps the serial number intact for programs: parsing gives back the original text,
        // while the raw output holds the escape character only in escaped form.
        const CliRun json = folder.run({"list", "--json"});
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(root.value("devices").toArray().at(0).toObject().value("serial").toString(),
                 hostile);
        QVERIFY(!json.out.contains(QChar(0x1b)));
    }

    void enableAsJsonWithNothingReady() {
        FakeAdbRun run;
        run.setDevices({QJsonObject{
            {"serial", "BBB"}, {"usb", "1-2"}, {"state", "unauthorized"}, {"transportId", 2}}});
        const CliRun result = CliFolder().run({"enable", "--all", "--json"});
        // Even with nothing to do, the output is a complete document that a program can parse; the
        // exit code 1 is what tells that no device was ready.
        QCOMPARE(result.out.trimmed(), QStringLiteral("{\"results\":[]}"));
        QCOMPARE(result.exitCode, 1);
    }

    // Devices that appear, or that the user allows, are switched and connected as they do, each
    // printed as its work ends; with --json-lines, also when it waits its turn.
    void watchTakesDevicesAsTheyBecomeReady_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("lines");
        // Looked up through the issue's message key, so the expected row follows the catalogue's
        // wording.
        const QString unreachable = cordaway::lookupAppLocalizations(QStringLiteral("en"))
                                        ->text(QString::fromLatin1(cordaway::connectIssueMessageKey(
                                            cordaway::ConnectIssue::unreachable)));
        QTest::newRow("text") << QStringList{}
                              << QStringList{"AAA\t10.0.0.11:5555\tconnected",
                                             "BBB\t10.0.0.99:5555\t" + unreachable};
        QTest::newRow("no connect") << QStringList{"--no-connect"}
                                    << QStringList{"AAA\t10.0.0.11:5555", "BBB\t10.0.0.99:5555"};
    }

    void watchTakesDevicesAsTheyBecomeReady() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, lines);
        FakeAdbRun run;
        run.setDevices({lab("BBB", "1-2", 2, "unauthorized", 99)});
        StandardServer standard;
        CliFolder folder;
        folder.useStandardServer(standard.server.port());
        WatchRun watch(folder, options);
        // After two listings, the command is polling and has seen BBB while it was not yet
        // allowed, so a row for it would already be wrong.
        QTRY_VERIFY(listings(run) >= 2);
        run.setDevices(
            {lab("AAA", "1-1", 1, "device", 11), lab("BBB", "1-2", 2, "unauthorized", 99)});
        QTRY_COMPARE(watch.lines(), lines.mid(0, 1));
        // Two further listings must pass without a new row. This shows that AAA, still attached,
        // is not taken again and that BBB is still left alone. One more listing would not be
        // enough, as it could have been under way already.
        const int seen = listings(run);
        QTRY_VERIFY(listings(run) >= seen + 2);
        QCOMPARE(watch.lines(), lines.mid(0, 1));
        run.setDevices({lab("AAA", "1-1", 1, "device", 11), lab("BBB", "1-2", 2, "device", 99)});
        QTRY_COMPARE_WITH_TIMEOUT(watch.lines(), lines, 15000);
        QCOMPARE(watch.stop(SIGINT), 130);
    }

    void watchAsJsonLines() {
        FakeAdbRun run;
        run.setDevices({});
        StandardServer standard;
        CliFolder folder;
        folder.useStandardServer(standard.server.port());
        WatchRun watch(folder, {"--json-lines"});
        // The device is added only after an empty listing, so that it appears while the command is
        // watching.
        QTRY_VERIFY(listings(run) >= 1);
        run.setDevices({lab("AAA", "1-1", 1, "device", 11)});
        QTRY_COMPARE(watch.lines().size(), 2);
        const QJsonObject queued = QJsonDocument::fromJson(watch.lines().at(0).toUtf8()).object();
        // The whole object is compared, so a queued line may carry nothing but these two keys. The
        // extra parentheses keep the macro from splitting its arguments at the commas inside the
        // braces.
        QCOMPARE(queued, (QJsonObject{{"event", "queued"}, {"serial", "AAA"}}));
        const QJsonObject done = QJsonDocument::fromJson(watch.lines().at(1).toUtf8()).object();
        QCOMPARE(done.value("event").toString(), QStringLiteral("finished"));
        QCOMPARE(done.value("serial").toString(), QStringLiteral("AAA"));
        QCOMPARE(done.value("enabled").toBool(), true);
        QCOMPARE(done.value("address").toString(), QStringLiteral("10.0.0.11:5555"));
        QCOMPARE(done.value("connected").toBool(), true);
        QVERIFY(done.value("connectIssue").isNull());
    }

    // Ends like every command: its private server stopped first, then 128 + the signal. A pipe
    // is not told how to stop.
    void watchEndsOnASignalAfterItsServer_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void watchEndsOnASignalAfterItsServer() {
        QFETCH(int, signalNumber);
        FakeAdbRun run;
        run.setDevices({lab("AAA", "1-1", 1, "device", 11)});
        CliFolder folder;
        WatchRun watch(folder, {"--no-connect"});
        // The row shows that the switch is done, so the signal reaches a command that is merely
        // waiting for further devices.
        QTRY_COMPARE(watch.lines(), QStringList{"AAA\t10.0.0.11:5555"});
        const qint64 server = run.pid(0);
        QCOMPARE(watch.stop(signalNumber), 128 + signalNumber);
        QCOMPARE(watch.err(), QString());
        QVERIFY(run.sawTerminate(server));
        QVERIFY(!processAlive(server));
    }

    // A connect that finds no standard server starts one, which then takes the USB devices over
    // from the private server: the phone it has back within 30 s of its switch is not switched
    // again, a new one is, through the standard server.
    void watchHandsItsServerOverToTheStandardOne() {
        FakeAdbRun run;
        // Holds a reference to the run and so is declared after it. It is also declared before the
        // watch, which is therefore stopped first when the test ends, whether it passes or returns
        // early.
        DaemonReaper reaper{run};
        const QJsonObject first = lab("AAA", "1-1", 1, "device", 11);
        const QJsonObject second = lab("BBB", "1-2", 2, "device", 12);
        run.setDevices({first});
        // The server that the command will start lists no USB device at first. AAA must therefore
        // come through the private server, and its connection is what brings the standard server
        // up.
        run.setStandardDevices({});
        run.setEndpoints({QJsonObject{{"address", "10.0.0.11:5555"}},
                          QJsonObject{{"address", "10.0.0.12:5555"}}});
        CliFolder folder;
        // Nothing listens at this port when the command begins, so connecting AAA has to start the
        // standard server.
        folder.useStandardServer(unusedPort());
        WatchRun watch(folder, {});
        QTRY_COMPARE_WITH_TIMEOUT(watch.lines(), QStringList{"AAA\t10.0.0.11:5555\tconnected"},
                                  15000);
        const qint64 privateServer = run.pid(0);
        // Asked to stop while the command goes on running: the handover itself ends the private
        // server, not the end of the command.
        QTRY_VERIFY(run.sawTerminate(privateServer));
        QTRY_VERIFY(!processAlive(privateServer));

        // AAA returns on the standard server shortly after its switch, together with the new BBB.
        // Only BBB may add a row.
        run.setStandardDevices({first, second});
        QTRY_COMPARE_WITH_TIMEOUT(
            watch.lines(),
            (QStringList{"AAA\t10.0.0.11:5555\tconnected", "BBB\t10.0.0.12:5555\tconnected"}),
            15000);
        QCOMPARE(watch.stop(SIGINT), 130);
        // Read once more after the end, so that a late second row for AAA would still be noticed.
        QCOMPARE(watch.lines().size(), 2);
    }

    // On a terminal, and only there, watch says how to stop it (util-linux's script gives it one).
    void watchTellsATerminalHowToStop() {
        FakeAdbRun run;
        CliFolder folder;
        QProcess terminal;
        terminal.setProcessEnvironment(folder.environment());
        terminal.start(QStringLiteral("script"),
                       {"--quiet", "--return", "--command", folder.cli() + " watch", "/dev/null"});
        const QString watching =
            cordaway::lookupAppLocalizations(QStringLiteral("en"))->cliWatching();
        QString shown;
        // The expression is evaluated at each retry, and reading empties the process's buffer, so
        // the pieces are added to shown; the text may arrive in several parts.
        QTRY_VERIFY(
            (shown += QString::fromUtf8(terminal.readAllStandardOutput())).contains(watching));
        QTRY_COMPARE(run.starts().size(), 1);
        const qint64 server = run.pid(0);
        // The byte of Ctrl+C. The terminal that script provides turns it into SIGINT for the
        // command, as a real key press would, and --return passes the command's exit code 130 on.
        terminal.write("\x03");
        QVERIFY(terminal.waitForFinished(10000));
        QCOMPARE(terminal.exitCode(), 130);
        QTRY_VERIFY(!processAlive(server));
    }

    // One automatic runner per user: a second watch says so and leaves the devices to the first
    // until that one ends, then takes over the devices that become ready from then on.
    void secondWatchWaitsForTheFirst() {
        FakeAdbRun run;
        run.setDevices({});
        // Shared by both commands, so they compete for one lock in its folder.
        CliFolder folder;
        WatchRun first(folder, {"--no-connect"});
        // The first command is polling before the second one starts, which settles which of them
        // holds the lock.
        QTRY_VERIFY(listings(run) >= 1);
        WatchRun second(folder, {"--no-connect"});
        // Like every line on stderr, it says which program speaks.
        QTRY_COMPARE(
            second.err().trimmed(),
            "cordaway-cli: " +
                cordaway::lookupAppLocalizations(QStringLiteral("en"))->autoConnectElsewhere());
        run.setDevices({lab("AAA", "1-1", 1, "device", 11)});
        QTRY_COMPARE(first.lines(), QStringList{"AAA\t10.0.0.11:5555"});
        QCOMPARE(first.stop(SIGINT), 130);
        const qint64 secondServer = run.pid(1);
        // Counts the listings of the second command's server alone. listings() would not do,
        // because it counts those of both servers together. An event counts only if the whole
        // object is equal.
        const auto secondListings = [&run, secondServer] {
            return int(run.events().count(
                QJsonObject{{"pid", secondServer}, {"request", "host:devices-l"}}));
        };
        const int before = secondListings();
        // Two further listings make sure that the second command has taken over and has seen AAA
        // as already attached. Only then does CCC appear, and so CCC alone is expected from it.
        QTRY_VERIFY(secondListings() >= before + 2);
        run.setDevices({lab("AAA", "1-1", 1, "device", 11), lab("CCC", "1-3", 3, "device", 13)});
        QTRY_COMPARE_WITH_TIMEOUT(second.lines(), QStringList{"CCC\t10.0.0.13:5555"}, 15000);
        QCOMPARE(second.stop(SIGINT), 130);
    }

    void nothingReadyIsSaidInTheUsersLanguage() {
        FakeAdbRun run;
        CliFolder folder;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ANDROID_ADB_SERVER_PORT"),
                           QString::number(unusedPort()));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        process.setProcessEnvironment(environment);
        process.start(folder.cli(), {"enable", "--all"});
        // No server lives in this process in this test, so waiting without the event loop is fine.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 1);
        // The hint goes to stderr, where it cannot be taken for a row by a program reading stdout.
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 "cordaway-cli: " +
                     cordaway::lookupAppLocalizations(QStringLiteral("de"))->emptyHelp() + "\n");
    }

    // Every word of the text output in the user's language: the expected rows are made from
    // the German catalogue, and none of the English status words may remain.
    void germanOutput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("connectedBefore");
        QTest::addColumn<bool>("onTerminal");
        QTest::addColumn<QStringList>("lines");
        const auto de = cordaway::lookupAppLocalizations(QStringLiteral("de"));
        QTest::newRow("enable connects")
            << QStringList{"enable", "AAA"} << QStringList{} << false
            << QStringList{"AAA\t10.0.0.11:5555\t" + de->cliConnected()};
        QTest::newRow("enabled without an address")
            << QStringList{"enable", "CCC", "--no-connect"} << QStringList{} << false
            << QStringList{"CCC\t-\t" + de->cliEnabledNoAddress()};
        QTest::newRow("a serial that is not attached")
            << QStringList{"enable", "ZZZ"} << QStringList{} << false
            << QStringList{"ZZZ\t-\t" + de->cliNotFound("ZZZ")};
        QTest::newRow("disconnect")
            << QStringList{"disconnect", "--all"} << QStringList{"10.0.0.11:5555"} << false
            << QStringList{"10.0.0.11:5555\t" + de->cliDisconnected()};
        QTest::newRow("disconnect an address not connected")
            << QStringList{"disconnect", "10.0.0.13"} << QStringList{} << false
            << QStringList{"10.0.0.13:5555\t" + de->cliNotConnected("10.0.0.13:5555")};
        // The words are joined by single spaces because germanOutput reduces the terminal's
        // padding to that. For the same reason the model can be given as two words, Pixel and 7.
        const QStringList header{de->cliColumnSerial(), de->cliColumnState(), de->cliColumnModel(),
                                 de->cliColumnTransport(), de->cliColumnAddress()};
        QTest::newRow("the listing on a terminal")
            << QStringList{"list"} << QStringList{} << true
            << QStringList{
                   header.join(u' '),
                   QStringList{"AAA", de->cliStateReady(), "Pixel", "7", de->cliTransportUsb(),
                               "usb:1-1"}
                       .join(u' '),
                   QStringList{"BBB", de->cliStateUnauthorized(), "-", de->cliTransportUsb(),
                               "usb:1-2"}
                       .join(u' '),
                   QStringList{"CCC", de->cliStateReady(), "-", de->cliTransportUsb(), "usb:1-3"}
                       .join(u' ')};
    }

    void germanOutput() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, connectedBefore);
        QFETCH(bool, onTerminal);
        QFETCH(QStringList, lines);
        FakeAdbRun run;
        run.setDevices(labDevices());
        StandardServer standard(connectedBefore);
        CliFolder folder;
        folder.useStandardServer(standard.server.port());
        folder.setLanguage(QStringLiteral("de"));
        // Only the listing case needs a terminal, as the header is printed there; the other rows
        // go through a pipe, where their tabs must be kept.
        const QString out =
            onTerminal ? runOnTerminal(folder, arguments, PseudoTerminal::Stream::out).terminal
                       : folder.run(arguments).out;
        QStringList shown = out.split(u'\n', Qt::SkipEmptyParts);
        if (onTerminal) {
            // The alignment is the English listing's test; here the words count.
            for (QString& line : shown) {
                // Trims the line and turns each run of spaces into one.
                line = line.simplified();
            }
        }
        QCOMPARE(shown, lines);
        // Checked against the whole output in addition to the rows, so the test also fails if a
        // German entry merely repeats the English word. Word boundaries keep longer words that
        // contain one of these from matching.
        static const QRegularExpression english(
            QStringLiteral("\\b(connected|disconnected|enabled, no address|ready|unauthorized|"
                           "SERIAL|STATE)\\b"));
        QVERIFY2(!english.match(out).hasMatch(), qPrintable(out));
    }

    void germanUsageError() {
        FakeAdbRun run;
        CliFolder folder;
        folder.setLanguage(QStringLiteral("de"));
        const CliRun result = folder.run({"enable"});
        const auto de = cordaway::lookupAppLocalizations(QStringLiteral("de"));
        QCOMPARE(result.exitCode, 2);
        // Built from the German catalogue on both lines; only the program's name and the option in
        // the hint are the same in each language.
        QCOMPARE(result.err, "cordaway-cli: " + de->cliEnableNeedsTarget() + "\n" +
                                 de->cliUsageHint("cordaway-cli --help") + "\n");
        QVERIFY2(!result.err.contains(QStringLiteral("for more information")),
                 qPrintable(result.err));
    }

    // On a terminal, a header and columns aligned in terminal cells: a CJK model takes two
    // cells a character, a combining accent in a serial none (adb spells a model's accents as
    // underscores). Into a pipe, the tab-separated form (listAsText).
    void listOnATerminal() {
        FakeAdbRun run;
        QJsonArray devices = labDevices();
        // The model takes 7 cells, two for each of the two CJK characters and three for the space
        // and 13, although it has only 5 characters. It is therefore as wide as Pixel 8 and gets
        // the same two spaces after it.
        devices[0] = QJsonObject{
            {"serial", "AAA"}, {"usb", "1-1"}, {"model", "小米_13"}, {"transportId", 1}};
        devices[2] = QJsonObject{{"serial", "E\u0301CLAIR"}, {"usb", "1-3"}, {"transportId", 3}};
        run.setDevices(devices);
        StandardServer standard;
        FakeDevice pixel;
        pixel.serial = QStringLiteral("10.0.0.11:5555");
        pixel.model = QStringLiteral("Pixel 8");
        pixel.transportId = 90;
        standard.server.devices = {pixel};
        CliFolder folder;
        folder.useStandardServer(standard.server.port());
        const TerminalRun result = runOnTerminal(folder, {"list"}, PseudoTerminal::Stream::out);
        QCOMPARE(result.pipes.exitCode, 0);
        // Compared with the exact spacing. The empty last entry shows that the output ends with
        // one newline, and raw mode keeps carriage returns out of the lines.
        QCOMPARE(result.terminal.split(u'\n'),
                 QStringList({
                     "SERIAL          STATE         MODEL    TRANSPORT  USB/ADDRESS",
                     "AAA             ready         小米 13  USB        usb:1-1",
                     "BBB             unauthorized  -        USB        usb:1-2",
                     "E\u0301CLAIR          ready         -        USB        usb:1-3",
                     "10.0.0.11:5555  ready         Pixel 8  Wi‑Fi      10.0.0.11:5555",
                     "",
                 }));
        QCOMPARE(result.pipes.err, QString());
    }

    // On a terminal, stderr shows how far the command has come, rewritten in place and cleared
    // at the end; the rows still go to stdout, here a pipe, untouched.
    void progressOnATerminal_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<int>("rows");
        QTest::newRow("enable without connecting")
            << QStringList{"enable", "--all", "--no-connect"} << "2 of 2 switched" << 2;
        // CCC is switched but has no address, so only one of the two gets connected. BBB is not
        // ready and is left out of the total.
        QTest::newRow("enable and connect")
            << QStringList{"enable", "--all"} << "2 of 2 switched, 1 of 2 connected" << 2;
        // Counts finished attempts, so the address that does not answer is included.
        QTest::newRow("connect") << QStringList{"connect", "10.0.0.11", "10.0.0.99"}
                                 << "2 of 2 finished" << 2;
        // A single row, because the JSON document is printed as one line.
        QTest::newRow("JSON") << QStringList{"enable", "--all", "--json", "--no-connect"}
                              << "2 of 2 switched" << 1;
    }

    void progressOnATerminal() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, progress);
        QFETCH(int, rows);
        FakeAdbRun run;
        run.setDevices(labDevices());
        StandardServer standard;
        CliFolder folder;
        folder.useStandardServer(standard.server.port());
        const TerminalRun result = runOnTerminal(folder, arguments, PseudoTerminal::Stream::err);
        QVERIFY2(result.terminal.startsWith(u'\r'), qPrintable(result.terminal));
        // Each rewrite begins with a carriage return, and clearing writes spaces followed by
        // another one. Split there, the output ends with the last progress text, then the spaces,
        // then an empty part; the checks below read these from the end.
        const QStringList shown = result.terminal.split(u'\r');
        QCOMPARE(shown.last(), QString());
        const QString cleared = shown.at(shown.size() - 2);
        QCOMPARE(cleared, QString(cleared.size(), u' '));
        QCOMPARE(shown.at(shown.size() - 3).trimmed(), progress);
        // The spaces must reach at least as far as the last text, or its end would stay visible on
        // the terminal.
        QVERIFY(cleared.size() >= progress.size());
        // A newline would move the cursor on, and the next rewrite could no longer cover the old
        // text.
        QVERIFY(!result.terminal.contains(u'\n'));
        QCOMPARE(result.pipes.out.count(u'\n'), rows);
        QVERIFY(!result.pipes.out.contains(QStringLiteral(" of ")));
    }

    // A device's row is in the pipe as soon as its work ends, while another's still runs: here
    // an address that never answers (the command gives up on it only after 12 s), and a switch
    // held until the test lets it go.
    void rowsComeAsTheWorkEnds() {
        FakeAdbRun run;
        run.setDevices(labDevices());
        StandardServer standard;
        // Longer than the command's own patience, so during the test no answer comes that could
        // end the attempt.
        standard.server.unreachableDelay = std::chrono::minutes(1);
        CliFolder folder;
        folder.useStandardServer(standard.server.port());
        QProcess process;
        folder.start(process, {"connect", "10.0.0.98", "10.0.0.11"});
        // Waits for a complete line, and runs the event loop meanwhile so that the standard server
        // in this process can accept the connection.
        QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine(), 20000);
        QCOMPARE(process.readLine(), QByteArray("10.0.0.11:5555\tconnected\n"));
        QCOMPARE(process.state(), QProcess::Running);
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 128 + SIGTERM);
        // The attempt that was broken off gets no row of its own.
        QCOMPARE(process.readAll(), QByteArray());

        // Held before the command starts, so the switch of AAA cannot slip through.
        run.holdSwitches();
        QProcess enabling;
        folder.start(enabling, {"enable", "AAA", "ZZZ", "--no-connect"});
        QTRY_VERIFY_WITH_TIMEOUT(enabling.canReadLine(), 20000);
        QCOMPARE(
            QString::fromUtf8(enabling.readLine()),
            QStringLiteral("ZZZ\t-\tNo device with serial number ZZZ is attached over USB.\n"));
        // Once the server has received the switch, the missing row for AAA really means that its
        // work is held, not that it had yet to begin.
        QTRY_VERIFY(run.sawRequest(run.pid(0), QStringLiteral("tcpip:5555")));
        QVERIFY(!enabling.canReadLine());
        run.releaseSwitches();
        QVERIFY(enabling.waitForFinished(30000));
        QCOMPARE(enabling.readAll(), QByteArray("AAA\t10.0.0.11:5555\n"));
        // AAA was switched in the end, but the serial number ZZZ was not found, which makes it 1.
        QCOMPARE(enabling.exitCode(), 1);
    }
};

// Provides a QCoreApplication and needs no display. The application object is required for the
// event loop and for the folder from which CliFolder copies the command.
QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
