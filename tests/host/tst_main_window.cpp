// The real window with the real app core: its title and menu bar follow the interface language,
// and quitting the app stops the private adb server it started.
#include "FakeAdbRun.h"
#include "FakeAdbServer.h"
#include "MnemonicMark.h"
#include "ProcessProbe.h"
#include "TaskRunner.h"

#include "DesktopTextScale.h"
#include "HostChannels.h"
#include "MainWindow.h"

#include "l10n/AppLocalizationsLookup.h"
#include "platform/DesktopAppearance.h"
#include "platform/SettingsPreferences.h"
#include "platform/UrlOpener.h"
#include "shell/AppCore.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWidget>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

QStringList menuTitles(const QMainWindow& window) {
    QStringList titles;
    for (const QAction* entry : window.menuBar()->actions()) {
        titles << withoutMnemonic(entry->text());
    }
    return titles;
}

// The real app, offscreen, with its own home and the standard adb server on the given port.
void startApp(QProcess& app, const QString& home, quint16 standardPort) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ANDROID_ADB_SERVER_PORT"), QString::number(standardPort));
    app.setProcessEnvironment(environment);
    app.start(QCoreApplication::applicationDirPath() + QStringLiteral("/cordaway"), {});
}

// The real window and the real app core it talks to through the host channels, over the fake adb.
// Declared after the core, the window goes first, and the screens with it, before what they show.
struct WindowOverCore {
    WindowOverCore() {
        installHostChannels(messenger, &window, window.menuLocalization());
        BundledAdbOptions options;
        options.executable = FakeAdbRun::executable();
        options.sharedPort = unusedPort();
        core = runTask(AppCore::start(messenger, std::make_unique<SettingsPreferences>(), options));
    }

    // Before the window and the core go, as the app's exit does it.
    ~WindowOverCore() { runTask(core->close()); }

    void showScreens() { window.showScreens({*core->app(), urlOpener, appearance}); }
    const QQuickWidget* view() const { return qobject_cast<QQuickWidget*>(window.centralWidget()); }

    FakeAdbRun run;
    MethodChannelMessenger messenger;
    DesktopUrlOpener urlOpener;
    DesktopAppearance appearance{QDBusConnection(QStringLiteral("no desktop bus"))};
    std::unique_ptr<AppCore> core;
    MainWindow window;
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // What prints needs no display; Qt's own options are taken by the application before the
    // app reads the rest, and what neither knows is an error.
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("printed");
        const QString adb = QDir(QCoreApplication::applicationDirPath()).filePath("adb");
        const QString description = lookupAppLocalizations("en")->appDescription();
        QTest::newRow("help") << QStringList{"--help"} << 0 << description;
        QTest::newRow("help names the adb") << QStringList{"--help"} << 0 << adb;
        QTest::newRow("help-all lists Qt's options")
            << QStringList{"--help-all"} << 0 << QStringLiteral("-platform");
        QTest::newRow("version") << QStringList{"--version"} << 0 << QStringLiteral("Cordaway ");
        QTest::newRow("Qt's options")
            << QStringList{"-platform", "offscreen", "-reverse", "-style", "Fusion", "--version"}
            << 0 << QStringLiteral("Cordaway ");
        // Without a display the window could not open anyway; offscreen, the option is refused.
        QTest::newRow("unknown") << QStringList{"-platform", "offscreen", "--no-such-option"} << 1
                                 << QStringLiteral("Unknown option 'no-such-option'");
    }

    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, printed);
        QTemporaryDir home;
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("LANGUAGE", "en");
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        app.setProcessEnvironment(environment);
        app.start(QCoreApplication::applicationDirPath() + QStringLiteral("/cordaway"), arguments);
        QVERIFY(app.waitForFinished(30000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), exitCode);
        const QString output = QString::fromLocal8Bit(app.readAll() + app.readAllStandardError());
        QVERIFY2(output.contains(printed), qPrintable(output));
    }

    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        QQuickStyle::setStyle(QStringLiteral("Material"));
    }

    void menuBarFollowsTheChosenLanguage() {
        WindowOverCore running;
        running.showScreens();
        MainWindow& window = running.window;

        const auto english = lookupAppLocalizations(QStringLiteral("en"));
        QTRY_COMPARE(window.menuLocalization().menuStrings().value("macMenuEdit"),
                     english->macMenuEdit());
        QCOMPARE(menuTitles(window).value(1), QStringLiteral("Edit"));

        running.core->app()->selectLanguage(QStringLiteral("de"));
        const auto german = lookupAppLocalizations(QStringLiteral("de"));
        QTRY_COMPARE(window.windowTitle(), german->appTitle());
#ifdef Q_OS_MACOS
        QCOMPARE(menuTitles(window),
                 (QStringList{german->appTitle(), german->macMenuEdit(), german->macMenuView(),
                              german->macMenuWindow(), german->macMenuHelp()}));
        const QMenu* application = window.menuBar()->actions().first()->menu();
        QCOMPARE(withoutMnemonic(application->actions().last()->text()),
                 german->macMenuQuit(german->appTitle()));
#else
        // The words the app core does not send come from its catalogue, in the same language.
        QCOMPARE(menuTitles(window), (QStringList{german->linuxMenuFile(), german->macMenuEdit(),
                                                  german->macMenuView(), german->macMenuHelp()}));
        const QMenu* file = window.menuBar()->actions().first()->menu();
        QCOMPARE(withoutMnemonic(file->actions().first()->text()), german->linuxMenuQuit());
#endif
    }

    // Building the screens for a size other than the window's lays them out twice.
    void screensAreBuiltForTheWindowsSize() {
        WindowOverCore running;
        running.showScreens();
        const QQuickWidget* view = running.view();
        QVERIFY(view && view->rootObject());
        QCOMPARE(view->rootObject()->size(), QSizeF(view->size()));
        // Before the event loop runs: the page was made in the arrangement it opens in, once.
        const auto pages = view->rootObject()->findChildren<QQuickItem*>(QStringLiteral("page"));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first()->property("arrangement").toString(), QStringLiteral("wide"));
    }

    // Nothing is cut off below this; the screens' tests check what shows at it.
    void windowKeepsItsMinimumSize() {
        MainWindow window;
        QCOMPARE(window.minimumSize(), MainWindow::minimumWindowSize);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(120, 120);
        QTRY_COMPARE(window.size(), MainWindow::minimumWindowSize);
    }

    // Minimizing and maximizing are the window manager's on Linux, and the Dock's on macOS.
    void windowMenuOnlyOnMacOs() {
        MainWindow window;
        const auto* bringAll = window.findChild<QAction*>(QStringLiteral("actionBringAllToFront"));
        const auto* windowMenu = window.findChild<QMenu*>(QStringLiteral("menuWindow"));
#ifdef Q_OS_MACOS
        QVERIFY(bringAll && bringAll->isVisible() && windowMenu);
#else
        QVERIFY(!bringAll && !windowMenu);
        QVERIFY(!window.findChild<QAction*>(QStringLiteral("actionMinimize")));
#endif
    }

    // Its first entry is highlighted, so that Enter or the arrows go on from there.
    void f10OpensTheFirstMenu() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_F10);
        const QMenu* first = window.menuBar()->actions().first()->menu();
        QTRY_VERIFY(first->isVisible());
        QCOMPARE(first->activeAction(), first->actions().first());
    }

    void textScaleComesFromTheDesktopsFont_data() {
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<double>("scale");
        QTest::newRow("GNOME's standard") << 11.0 << "GNOME" << 1.0;
        QTest::newRow("Ubuntu's GNOME, larger") << 13.75 << "ubuntu:GNOME" << 1.25;
        QTest::newRow("Plasma's standard") << 10.0 << "KDE" << 1.0;
        QTest::newRow("Plasma, larger") << 12.0 << "KDE" << 1.2;
        QTest::newRow("Qt's bare default") << 9.0 << "" << 1.0;
        QTest::newRow("sized in pixels") << -1.0 << "KDE" << 1.0;
    }

    void textScaleComesFromTheDesktopsFont() {
        QFETCH(double, pointSize);
        QFETCH(QString, desktop);
        QFETCH(double, scale);
        QCOMPARE(desktopTextScale(pointSize, desktop), scale);
    }

    // A larger desktop font, at start or later, gives the screens their compact layout.
    void largerDesktopTextGivesTheCompactLayout() {
        WindowOverCore running;
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        const QFont standard = QApplication::font();
        const auto restore = qScopeGuard([standard] {
            QApplication::setFont(standard);
            qunsetenv("XDG_CURRENT_DESKTOP");
        });
        QFont larger = standard;
        larger.setPointSizeF(14);
        QApplication::setFont(larger);

        running.showScreens();
        const QQuickWidget* view = running.view();
        const auto arrangement = [view] { return view->rootObject()->property("arrangement"); };
        QCOMPARE(arrangement(), QStringLiteral("compact"));
        larger.setPointSizeF(10);
        QApplication::setFont(larger);
        QTRY_COMPARE(arrangement(), QStringLiteral("wide"));
    }

    void quittingStopsThePrivateServer() {
        QTemporaryDir home;
        QProcess app;
        // The window looks for the user's server where adb's clients do; never the real 5037.
        startApp(app, home.path(), unusedPort());
        QVERIFY(app.waitForStarted());
        // The page's first poll starts the private server from the adb next to the app.
        QTRY_VERIFY_WITH_TIMEOUT(childProcesses(app.processId(), "adb").size() == 1, 15000);
        const qint64 server = childProcesses(app.processId(), "adb").first();
        ::kill(pid_t(app.processId()), SIGTERM);
        QVERIFY(app.waitForFinished(15000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QVERIFY(!processAlive(server));
    }

    // The user's adb tools find their server on ANDROID_ADB_SERVER_PORT; the window adopts that
    // one instead of starting a second, competing server.
    void windowUsesTheServerOnTheUsersPort() {
        FakeAdbServer shared;
        QVERIFY(shared.listen());
        FakeDevice device;
        device.serial = QStringLiteral("R58M1");
        device.usbPath = QStringLiteral("1-1");
        shared.devices = {device};
        QTemporaryDir home;
        QProcess app;
        startApp(app, home.path(), shared.port());
        QVERIFY(app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(shared.openWatches() == 1, 15000);
        QVERIFY(childProcesses(app.processId(), "adb").isEmpty());
        ::kill(pid_t(app.processId()), SIGTERM);
        QVERIFY(app.waitForFinished(15000));
        QCOMPARE(app.exitCode(), 0);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
