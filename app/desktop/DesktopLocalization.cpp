#include "DesktopLocalization.h"

#include "async/FireAndForget.h"

#include <QLoggingCategory>
#include <QtDebug>

namespace cordaway {

namespace {

// Off by default; QT_LOGGING_RULES="cordaway.desktop.debug=true" shows it.
Q_LOGGING_CATEGORY(desktopLog, "cordaway.desktop", QtInfoMsg)

// The host's menu bar is labelled by the catalogue's "macMenu…" keys, all of them.
bool isMenuKey(const MessageKeyInfo& info) {
    return info.name.startsWith(QLatin1String("macMenu"));
}

QString menuText(const AppLocalizations& texts, MessageKey key) {
    switch (key) {
    case MessageKey::macMenuAbout:
        return texts.macMenuAbout(texts.appTitle());
    case MessageKey::macMenuHideApp:
        return texts.macMenuHideApp(texts.appTitle());
    case MessageKey::macMenuQuit:
        return texts.macMenuQuit(texts.appTitle());
    default:
        return texts.text(messageKeyInfo(key).name);
    }
}

} // namespace

DesktopLocalization::DesktopLocalization(MethodChannelMessenger& messenger, QObject* parent)
    : QObject(parent)
    , m_messenger(messenger) {}

QVariantMap DesktopLocalization::macMenuStrings(const AppLocalizations& texts) {
    QVariantMap strings;
    for (const MessageKeyInfo& info : messageKeys()) {
        if (isMenuKey(info)) {
            strings.insert(info.name, menuText(texts, info.key));
        }
    }
    return strings;
}

void DesktopLocalization::update(const AppLocalizations& texts) {
    if (m_sentLocaleName == texts.localeName()) {
        return;
    }
    m_sentLocaleName = texts.localeName();
    const QVariantMap arguments{{QStringLiteral("title"), texts.appTitle()},
                                {QStringLiteral("menu"), macMenuStrings(texts)}};
    fireAndForget(updateNativeStrings(arguments), "Sending the native menu texts");
}

QCoro::Task<void> DesktopLocalization::updateNativeStrings(QVariantMap arguments) {
    const QVariant sent = arguments;
    const MethodReply reply =
        co_await m_messenger.invoke(localizationChannel, setLocalizationMethod, sent);
    // A host without the channel, or one that does not know the method, simply keeps its texts.
    if (reply.kind == MethodReply::Kind::error) {
        qCDebug(desktopLog).noquote()
            << QStringLiteral("Could not update the native window localization: ") +
                   reply.errorCode;
    }
}

} // namespace cordaway
