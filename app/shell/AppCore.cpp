#include "AppCore.h"

#include "LanguagePreference.h"

#include "async/FireAndForget.h"

#include <QCoreApplication>

namespace cordaway {

QCoro::Task<std::optional<QString>> requestSandboxHome(MethodChannelMessenger& messenger) {
    const MethodReply reply = co_await messenger.invoke(settingsChannel, sandboxHomeMethod);
    if (reply.kind != MethodReply::Kind::success || reply.value.typeId() != QMetaType::QString) {
        co_return std::nullopt;
    }
    co_return reply.value.toString();
}

QCoro::Task<std::unique_ptr<AppCore>> AppCore::start(MethodChannelMessenger& messenger,
                                                     std::unique_ptr<PreferencesStore> preferences,
                                                     BundledAdbOptions bridgeOptions) {
    const std::optional<QString> languageTag = co_await readSavedLanguageTag(*preferences);
    co_return std::unique_ptr<AppCore>(
        new AppCore(messenger, std::move(preferences), bridgeOptions, languageTag));
}

AppCore::AppCore(MethodChannelMessenger& messenger, std::unique_ptr<PreferencesStore> preferences,
                 const BundledAdbOptions& bridgeOptions, std::optional<QString> languageTag)
    : m_preferences(std::move(preferences))
    , m_adb([&messenger] { return requestSandboxHome(messenger); }, bridgeOptions)
    , m_desktopLocalization(messenger) {
    PreferencesStore& store = *m_preferences;
    m_app = std::make_unique<AdbApp>(
        m_adb, store, std::move(languageTag),
        [&store](std::optional<QString> tag) { return saveLanguageTag(store, std::move(tag)); });
    QObject::connect(&m_exitSignals, &ExitSignals::received, QCoreApplication::instance(),
                     [] { QCoreApplication::quit(); });
    AdbApp* app = m_app.get();
    QObject::connect(app, &AdbApp::localeChanged, &m_desktopLocalization,
                     [this, app] { m_desktopLocalization.update(*app->texts()); });
    m_desktopLocalization.update(*app->texts());
}

AppCore::~AppCore() {
    Q_ASSERT_X(m_closed, "AppCore", "destroyed before close() completed");
}

QCoro::Task<void> AppCore::close() {
    const SharedTask<void> closing = m_app->page()->close();
    try {
        co_await closing.result();
    } catch (...) {
        // Closing is the last thing the bridge does; a failure leaves nothing to clean up.
        reportUnexpected(std::current_exception(), "Closing the bridge");
    }
    m_closed = true;
}

} // namespace cordaway
