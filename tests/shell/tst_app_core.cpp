// The entry's parts together: the real bridge against the fake adb server, the page on top of it,
// the settings channel and the exit on a signal.
#include "FakeAdbRun.h"
#include "FakeAdbServer.h"
#include "ProcessProbe.h"
#include "TaskRunner.h"

#include "platform/SettingsPreferences.h"
#include "shell/AppCore.h"
#include "shell/LanguagePreference.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

namespace {

// Runs the application's event loop from askToQuit until the application has quit.
int runUntilQuit(const std::function<void()>& askToQuit) {
    // Queued so that it runs once the loop is turning; a quit asked for before exec would have no
    // effect.
    QTimer::singleShot(0, QCoreApplication::instance(), askToQuit);
    // Keeps a broken exit hook from hanging the suite.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Exit code 1 sets a timeout apart from a normal quit, which returns 0.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10s);
    return QCoreApplication::exec();
}

// Gives a default row when the list is still empty, so the polling checks can call it before a
// device has appeared.
DeviceRow onlyRow(const DevicePageState& page) {
    return page.rows()->rows().value(0);
}

} // namespace

class AppCoreTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_settingsDirectory.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("cordaway-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("app-core"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_settingsDirectory.path());
    }

    void enablesADeviceOfTheSharedServerAndExitsOnSigterm() {
        QSettings().setValue(languageTagKey, QStringLiteral("de"));
        FakeAdbServer shared;
        QVERIFY(shared.listen());
        FakeDevice device;
        device.serial = QStringLiteral("R58M31");
        device.usbPath = QStringLiteral("1-4.3");
        device.model = QStringLiteral("SM-G991B");
        device.transportId = 3;
        device.addressOutput =
            QStringLiteral("31: wlan0    inet 192.168.1.20/24 brd 192.168.1.255 scope global "
                           "wlan0\\       valid_lft forever preferred_lft forever\n");
        shared.devices = {device};
        // The shared server is the standard one too: the connect after the switch succeeds there,
        // so the card settles on Enabled rather than passing through it to a failed connect.
        shared.endpoints = {
            {QStringLiteral("192.168.1.20:5555"), 0, false, QStringLiteral("device")}};
        MethodChannelMessenger messenger;

        auto core = runTask(AppCore::start(messenger, std::make_unique<SettingsPreferences>(),
                                           fakeAdbOptions(shared.port())));
        // The saved language is there before anything is shown.
        QCOMPARE(core->app()->localeName(), QStringLiteral("de"));
        DevicePageState& page = *core->app()->page();
        QTRY_COMPARE(page.view().selectedCount, 1);
        QCOMPARE(onlyRow(page).name, QStringLiteral("SM G991B"));

        page.enableSelected();
        QTRY_COMPARE(onlyRow(page).status, DeviceStatus::Enabled);
        QCOMPARE(onlyRow(page).address, QStringLiteral("192.168.1.20:5555"));
        QVERIFY(shared.requests.contains(QStringLiteral("tcpip:5555")));

        QCOMPARE(runUntilQuit([] { ::raise(SIGTERM); }), 0);
        QVERIFY(page.close().isDone());
        QCOMPARE(shared.openWatches(), 0);
        runTask(core->close());
    }

    void privateServerGetsItsHomeFromTheSettingsChannel() {
        FakeAdbRun run;
        MethodChannelMessenger messenger;
        QStringList methods;
        const QString home = run.homePath();
        messenger.setHandler(settingsChannel, [&](const MethodCall& call) {
            methods.append(call.method);
            return MethodReply::success(home);
        });

        auto core = runTask(AppCore::start(messenger, std::make_unique<SettingsPreferences>(),
                                           fakeAdbOptions(unusedPort())));
        DevicePageState& page = *core->app()->page();
        QTRY_VERIFY(!page.view().loading);
        QCOMPARE(page.view().pollIssue, QString());
        QCOMPARE(methods, QStringList{sandboxHomeMethod});
        QCOMPARE(run.starts().size(), 1);
        const QJsonObject environment = run.starts().first().value("environment").toObject();
        QCOMPARE(environment.value("HOME").toString(), home);

        QCOMPARE(runUntilQuit([] { QCoreApplication::quit(); }), 0);
        QVERIFY(!processAlive(run.pid(0)));
        runTask(core->close());
    }

    // QCoreApplication::exit ends the event loop without the exit request; the owner's close
    // then stops the private server, as the app's exit path does.
    void closeAfterAnExitThatBypassedTheRequestStopsThePrivateServer() {
        FakeAdbRun run;
        MethodChannelMessenger messenger;
        auto core = runTask(AppCore::start(messenger, std::make_unique<SettingsPreferences>(),
                                           fakeAdbOptions(unusedPort())));
        DevicePageState& page = *core->app()->page();
        QTRY_VERIFY(!page.view().loading);
        QCOMPARE(run.starts().size(), 1);

        QCOMPARE(runUntilQuit([] { QCoreApplication::exit(0); }), 0);
        QVERIFY(!page.close().isDone());
        QVERIFY(processAlive(run.pid(0)));

        runTask(core->close());
        QVERIFY(!processAlive(run.pid(0)));
    }

    // A switch still waiting for the device's answer and the shared server's watch are both open
    // exchanges; the close ends them, so no socket is left when the core goes.
    void closeEndsEveryOpenExchange() {
        FakeAdbServer shared;
        QVERIFY(shared.listen());
        FakeDevice device;
        device.serial = QStringLiteral("R58M31");
        device.usbPath = QStringLiteral("1-4.3");
        shared.devices = {device};
        shared.tcpipDelay = 1min;
        MethodChannelMessenger messenger;
        auto core = runTask(AppCore::start(messenger, std::make_unique<SettingsPreferences>(),
                                           fakeAdbOptions(shared.port())));
        DevicePageState& page = *core->app()->page();
        QTRY_COMPARE(page.view().selectedCount, 1);
        page.enableSelected();
        QTRY_VERIFY(shared.requests.contains(QStringLiteral("tcpip:5555")));
        QCOMPARE(shared.openWatches(), 1);
        QVERIFY(shared.openConnections() >= 2);

        runTask(core->close());
        QTRY_COMPARE(shared.openConnections(), 0);
        QCOMPARE(shared.openWatches(), 0);
    }

private:
    QTemporaryDir m_settingsDirectory;
};

QTEST_GUILESS_MAIN(AppCoreTest)
#include "tst_app_core.moc"
