#pragma once

#include "AdbApp.h"

#include "adb/BundledAdb.h"
#include "async/ExitSignals.h"
#include "desktop/DesktopLocalization.h"
#include "platform/MethodChannelMessenger.h"
#include "platform/PreferencesStore.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace cordaway {

// The host's settings channel and its one method.
inline const QString settingsChannel = QStringLiteral("com.kelvane.portquill/settings");
inline const QString sandboxHomeMethod = QStringLiteral("sandboxHome");

// The home directory the host gives the app (in the App Sandbox, the container's home); none
// when the host fails, does not know the method or answers something other than a text.
QCoro::Task<std::optional<QString>> requestSandboxHome(MethodChannelMessenger& messenger);

// What the entry of the app core builds before the first frame: the one bridge, whose private
// server gets its home directory from the host's settings channel, the interface root in the
// saved language, and the sender of the native menu texts. SIGINT, SIGTERM and SIGHUP ask the
// application to quit like the user does, so the bridge closes before the process ends.
class AppCore {
public:
    // Releases everything at once: close() must have completed, because the bridge's aborted
    // exchanges unwind on the event loop and would resume into a bridge that is gone.
    ~AppCore();

    // The messenger must outlive the core. The bridge options are for tests; the app uses the
    // bundled adb and the standard port.
    static QCoro::Task<std::unique_ptr<AppCore>>
    start(MethodChannelMessenger& messenger, std::unique_ptr<PreferencesStore> preferences,
          BundledAdbOptions bridgeOptions = {});

    AdbApp* app() const { return m_app.get(); }

    // Closes the bridge: ends its open exchanges and stops a private server it started. The
    // exit request (quitting, a signal) has normally closed it already, and this then completes
    // at once; an exit that bypassed the request (QCoreApplication::exit) closes it here. The
    // owner awaits it before destroying the core. It never fails; app() stays valid.
    QCoro::Task<void> close();

private:
    AppCore(MethodChannelMessenger& messenger, std::unique_ptr<PreferencesStore> preferences,
            const BundledAdbOptions& bridgeOptions, std::optional<QString> languageTag);

    std::unique_ptr<PreferencesStore> m_preferences;
    BundledAdb m_adb;
    ExitSignals m_exitSignals;
    // Sends the host the title and menu texts of every locale the interface comes to use.
    DesktopLocalization m_desktopLocalization;
    std::unique_ptr<AdbApp> m_app;
    bool m_closed = false;
};

} // namespace cordaway
