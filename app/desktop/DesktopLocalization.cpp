#include "DesktopLocalization.h"

#include "async/FireAndForget.h"

#include <QLoggingCategory>
#include <QtDebug>

namespace cordaway {

namespace {

// Off by default; QT_LOGGING_RULES="cordaway.desktop.debug=true" shows it.
Q_LOGGING_CATEGORY(desktopLog, "cordaway.desktop", QtInfoMsg)

QString menuText(const AppLocalizations& texts, const QString& key) {
    if (key == u"macMenuAbout") {
        return texts.macMenuAbout(texts.appTitle());
    }
    if (key == u"macMenuHideApp") {
        return texts.macMenuHideApp(texts.appTitle());
    }
    if (key == u"macMenuQuit") {
        return texts.macMenuQuit(texts.appTitle());
    }
    return texts.text(key);
}

} // namespace

DesktopLocalization::DesktopLocalization(MethodChannelMessenger& messenger, QObject* parent)
    : QObject(parent)
    , m_messenger(messenger) {}

const QStringList& DesktopLocalization::macMenuKeys() {
    static const QStringList keys = {
        "macMenuAbout",
        "macMenuPreferences",
        "macMenuServices",
        "macMenuHideApp",
        "macMenuHideOthers",
        "macMenuShowAll",
        "macMenuQuit",
        "macMenuEdit",
        "macMenuUndo",
        "macMenuRedo",
        "macMenuCut",
        "macMenuCopy",
        "macMenuPaste",
        "macMenuPasteMatchStyle",
        "macMenuDelete",
        "macMenuSelectAll",
        "macMenuFind",
        "macMenuFindDialog",
        "macMenuFindReplace",
        "macMenuFindNext",
        "macMenuFindPrevious",
        "macMenuUseSelectionForFind",
        "macMenuJumpToSelection",
        "macMenuSpellingGrammar",
        "macMenuShowSpellingGrammar",
        "macMenuCheckDocument",
        "macMenuCheckSpellingWhileTyping",
        "macMenuCheckGrammarWithSpelling",
        "macMenuCorrectSpellingAutomatically",
        "macMenuSubstitutions",
        "macMenuShowSubstitutions",
        "macMenuSmartCopyPaste",
        "macMenuSmartQuotes",
        "macMenuSmartDashes",
        "macMenuSmartLinks",
        "macMenuDataDetectors",
        "macMenuTextReplacement",
        "macMenuTransformations",
        "macMenuUpperCase",
        "macMenuLowerCase",
        "macMenuCapitalize",
        "macMenuSpeech",
        "macMenuStartSpeaking",
        "macMenuStopSpeaking",
        "macMenuView",
        "macMenuEnterFullScreen",
        "macMenuWindow",
        "macMenuMinimize",
        "macMenuZoom",
        "macMenuBringAllToFront",
        "macMenuHelp",
        "macMenuExitFullScreen",
    };
    return keys;
}

QVariantMap DesktopLocalization::macMenuStrings(const AppLocalizations& texts) {
    QVariantMap strings;
    for (const QString& key : macMenuKeys()) {
        strings.insert(key, menuText(texts, key));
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
