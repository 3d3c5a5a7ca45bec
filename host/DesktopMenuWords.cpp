#include "DesktopMenuWords.h"

#include "l10n/AppLocalizations.h"

namespace cordaway {

MenuStrings withDesktopWords(MenuStrings strings, const AppLocalizations* catalogue) {
#ifdef Q_OS_MACOS
    Q_UNUSED(catalogue)
#else
    // The catalogue keys that name the entries only the Linux menu bar has.
    static const QStringList linuxOnlyKeys = {
        QStringLiteral("linuxMenuFile"), QStringLiteral("linuxMenuQuit"),
        QStringLiteral("linuxMenuFullScreen"), QStringLiteral("usbDebuggingGuide")};
    if (catalogue) {
        for (const QString& key : linuxOnlyKeys) {
            strings.insert(key, catalogue->text(key));
        }
    }
#endif
    return strings;
}

} // namespace cordaway
