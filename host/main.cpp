// cordaway: the desktop app.
#include "HostChannels.h"
#include "MainWindow.h"

#include "adb/StandardServerPort.h"
#include "help/UrlOpener.h"
#include "platform/MethodChannelMessenger.h"
#include "platform/SettingsPreferences.h"
#include "shell/AppCore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QQuickStyle>

using namespace cordaway;

namespace {

void describeApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvane Studio"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kelvane.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Cordaway"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORDAWAY_VERSION));
}

// Runs before the window system is touched, so --help and --version work without a display.
void handleCommandLine(int& argc, char* argv[]) {
    const QCoreApplication commandLine(argc, argv);
    describeApplication();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Switches Android devices attached over USB to wireless debugging."));
    parser.addHelpOption();
    parser.addVersionOption();
    // --help and --version print and end the process; anything unknown is an error.
    parser.process(commandLine);
}

} // namespace

int main(int argc, char* argv[]) {
    handleCommandLine(argc, argv);
    QApplication application(argc, argv);
    describeApplication();
    QQuickStyle::setStyle(QStringLiteral("Material"));

    MethodChannelMessenger messenger;
    int status = 0;
    {
        MainWindow window;
        // The channels are in place before the app core starts, so its first texts arrive.
        installHostChannels(messenger, &window, window.menuLocalization());
        // The saved language is read before the first frame, so that frame is already in it.
        // The user's adb tools find their server through ANDROID_ADB_SERVER_PORT; so does the app,
        // rather than start a second, competing server.
        BundledAdbOptions bridgeOptions;
        bridgeOptions.sharedPort = standardServerPort();
        std::unique_ptr<AppCore> core = QCoro::waitFor(
            AppCore::start(messenger, std::make_unique<SettingsPreferences>(), bridgeOptions));
        DesktopUrlOpener urlOpener;
        window.showScreens({*core->app(), urlOpener});
        window.show();
        // Quitting (the last window closed, a signal) waits in the event loop until the bridge
        // has closed.
        status = QApplication::exec();
        // The screens go before the core they show.
        delete window.takeCentralWidget();
        core.reset();
    }
    return status;
}
