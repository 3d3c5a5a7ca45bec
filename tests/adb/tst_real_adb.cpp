// The bridge with Debian's real adb as its private server (linked next to the test binaries).
#include "FakeAdbRun.h"
#include "ProcessProbe.h"
#include "TaskRunner.h"

#include "adb/AdbConnection.h"
#include "adb/BundledAdb.h"

#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

QString realAdb() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/adb");
}

bool listening(quint16 port) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    return probe.waitForConnected(200);
}

} // namespace

class RealAdbTest : public QObject {
    Q_OBJECT
private slots:
    void privateServerStartsListsAndStops() {
        QTemporaryDir home;
        BundledAdbOptions options;
        options.executable = realAdb();
        options.sharedPort = unusedPort();
        BundledAdb adb(fixedHome(home.path()), options);

        const Inventory inventory = runTask(adb.inventory());
        QVERIFY(inventory.devices.isEmpty());
        QVERIFY(!inventory.permissionIssue);
        QCOMPARE(childProcesses(QCoreApplication::applicationPid(), "adb").size(), 1);
        // The server generated its key under the home directory it was given.
        QVERIFY(QFile::exists(home.filePath(QStringLiteral(".android/adbkey"))));

        UsbDevice unlisted{
            QStringLiteral("0123456789"), {}, QStringLiteral("usb:1-1"), 1, UsbState::ready, {}};
        QCOMPARE(failureOf(adb.enable(unlisted)), AdbIssue::deviceGone);
        unlisted.session =
            std::make_shared<const AdbSession>(AdbSession{options.sharedPort, false});
        QCOMPARE(failureOf(adb.enable(unlisted)), AdbIssue::serverUnavailable);

        runTask(adb.close());
        QCOMPARE(childProcesses(QCoreApplication::applicationPid(), "adb").size(), 0);
    }

    void refusalOfTheTypedListMapsToRejected() {
        QTemporaryDir home;
        const quint16 port = unusedPort();
        QProcess server;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        server.setProcessEnvironment(environment);
        server.start(realAdb(), {"-L", QStringLiteral("tcp:%1").arg(port), "server", "nodaemon"});
        QVERIFY(server.waitForStarted());

        QTRY_VERIFY_WITH_TIMEOUT(listening(port), 10000);
        LoopbackSocket socket;
        AdbConnection connection(&socket);
        runTask(connection.connectTo(port));
        QCOMPARE(failureOf(connection.request(QStringLiteral("host:track-devices-proto-text"))),
                 AdbIssue::rejected);
        server.terminate();
        QVERIFY(server.waitForFinished());
    }
};

QTEST_GUILESS_MAIN(RealAdbTest)
#include "tst_real_adb.moc"
