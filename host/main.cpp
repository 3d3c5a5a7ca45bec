// cordaway: the desktop app.
#include "MainWindow.h"

#include "help/Clipboard.h"
#include "help/UrlOpener.h"
#include "platform/MethodChannelMessenger.h"
#include "platform/SettingsChannel.h"
#include "platform/SettingsPreferences.h"
#include "shell/AppCore.h"

#include <QApplication>
#include <QDir>
#include <QQuickStyle>

using namespace cordaway;

namespace {

// The host's answers to the app core: for now only the home directory the private adb server
// keeps its keys under.
void answerSettingsChannel(MethodChannelMessenger& messenger) {
    messenger.setHandler(settingsChannel, [](const MethodCall& call) {
        if (call.method == sandboxHomeMethod) {
            return MethodReply::success(QDir::homePath());
        }
        return MethodReply::notImplemented();
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvane Studio"));
    QCoreApplication::setApplicationName(QStringLiteral("Cordaway"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    MethodChannelMessenger messenger;
    answerSettingsChannel(messenger);
    // The saved language is read before the first frame, so that frame is already in it.
    std::unique_ptr<AppCore> core =
        QCoro::waitFor(AppCore::start(messenger, std::make_unique<SettingsPreferences>()));

    DesktopUrlOpener urlOpener;
    Clipboard clipboard;
    int status = 0;
    {
        // Quitting (the last window closed, a signal) waits in the event loop until the bridge
        // has closed; the window goes before the core it shows.
        MainWindow window({*core->app(), urlOpener, clipboard});
        window.show();
        status = QApplication::exec();
    }
    core.reset();
    return status;
}
