#include "IssueMessages.h"

#include "l10n/AppLocalizationsLookup.h"
#include "l10n/LocaleResolution.h"

#include <QLocale>

namespace cordaway::cli {

std::unique_ptr<AppLocalizations> environmentLocalizations() {
    const SupportedLocale locale =
        resolveSystemLocale(QLocale::system().uiLanguages(), supportedLocales());
    return lookupAppLocalizations(locale.localeName());
}

QString issueMessage(const AppLocalizations& texts, AdbIssue issue) {
    switch (issue) {
    case AdbIssue::missingAdb:
        return texts.missingAdb();
    case AdbIssue::serverUnavailable:
        return texts.serverUnavailable();
    case AdbIssue::usbAccess:
        return texts.usbAccess();
    case AdbIssue::unauthorized:
        return texts.unauthorized();
    case AdbIssue::offline:
        return texts.offline();
    case AdbIssue::deviceGone:
        return texts.deviceGone();
    case AdbIssue::timedOut:
        return texts.timedOut();
    case AdbIssue::rejected:
        return texts.rejected();
    }
    return {};
}

QString connectIssueMessage(const AppLocalizations& texts, ConnectIssue issue) {
    return texts.text(QString::fromLatin1(connectIssueMessageKey(issue)));
}

} // namespace cordaway::cli
