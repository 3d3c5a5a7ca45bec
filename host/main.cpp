// cordaway: the desktop app.
#include "ApplicationIdentity.h"
#include "HostChannels.h"
#include "MainWindow.h"

#include "adb/BundledAdb.h"
#include "l10n/AppLocalizationsLookup.h"
#include "l10n/LocaleResolution.h"
#include "platform/DesktopAppearance.h"
#include "platform/MethodChannelMessenger.h"
#include "platform/SettingsPreferences.h"
#include "platform/UrlOpener.h"
#include "shell/AppCore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <QQuickStyle>

using namespace cordaway;
using namespace std::chrono_literals;

namespace {

// What the app does and which adb it uses, for --help: the first line in the interface
// language, as the desktop entry and the About box say it.
QString description() {
    const StandardServerPort standard = standardServerPort();
    const QString port = standard.port ? QString::number(*standard.port)
                                       : invalidStandardServerPortMessage(standard.value);
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(
        resolveSystemLocale(QLocale::system().uiLanguages(), supportedLocales()).localeName());
    return texts->appDescription() + u'\n' +
           QStringLiteral(
               "\n"
               "Cordaway lists the Android devices attached over USB and switches the ones you\n"
               "select to wireless debugging (adb over TCP/IP on port 5555), four at a time, "
               "shows\n"
               "each one's Wi-Fi address and connects this computer to it over Wi-Fi, on the\n"
               "standard adb server, where adb and other tools see it.\n"
               "\n"
               "It uses the adb server of your own adb tools when that server lists a USB device:\n"
               "the one on the port in ANDROID_ADB_SERVER_PORT, else on 5037 (now: %1). Otherwise\n"
               "it starts a private server, and stops that server when it quits. Its adb, for\n"
               "that server and for starting the standard one, is the one installed beside it,\n"
               "else adb on PATH, else the one in $ANDROID_HOME/platform-tools or\n"
               "$ANDROID_SDK_ROOT/platform-tools. Now:\n"
               "  %2\n"
               "\n"
               "Qt's own options, such as -platform, -reverse and -style, are accepted too: see\n"
               "--help-all. cordaway-cli does the same from a terminal or a script: see\n"
               "cordaway-cli --help.")
               .arg(port)
               .arg(QDir::toNativeSeparators(BundledAdb::bundledExecutable()));
}

QStringList argumentList(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

// Whether the command line asks for --help, --help-all or --version. Read before the
// application takes Qt's options, which are unknown here and so not yet an error.
bool asksToPrint(int argc, char* argv[]) {
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    parser.parse(argumentList(argc, argv));
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
           parser.isSet(QStringLiteral("version"));
}

// After the application has taken Qt's own options (-platform, -reverse, -style…): what is left
// is the app's. --help and --version print and end the process; anything unknown is an error.
void handleCommandLine(const QApplication& application) {
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    parser.setApplicationDescription(description());
    parser.process(application);
}

} // namespace

int main(int argc, char* argv[]) {
    // Printing needs no display: the application it makes to list Qt's options then draws
    // nowhere, and the process ends before anything is shown.
    if (asksToPrint(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    describeApplication();
    handleCommandLine(application);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // A running portal answers in a few milliseconds; one being started on demand may take
    // longer, and its answer then recolours the window once it comes.
    DesktopAppearance appearance;
    appearance.waitForDesktop(250ms);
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
        const StandardServerPort standard = standardServerPort();
        bridgeOptions.sharedPort = standard.port.value_or(defaultStandardServerPort);
        if (!standard.port) {
            bridgeOptions.invalidServerPort = standard.value;
        }
        std::unique_ptr<AppCore> core = QCoro::waitFor(
            AppCore::start(messenger, std::make_unique<SettingsPreferences>(), bridgeOptions));
        DesktopUrlOpener urlOpener;
        window.showScreens({*core->app(), urlOpener, appearance});
        window.show();
        // Quitting (the last window closed, a signal) waits in the event loop until the bridge
        // has closed.
        status = QApplication::exec();
        // The screens go before the core they show. Deleted in place: taken out of the window
        // first, the Qt Quick widget would build its root again, without its properties.
        delete window.centralWidget();
        // At once after a quit; an exit that bypassed the request closes the bridge here, so
        // the private adb server never outlives the app.
        QCoro::waitFor(core->close());
        core.reset();
    }
    return status;
}
