#include "AdbApp.h"

#include "l10n/AppLocalizationsLookup.h"
#include "l10n/LocaleResolution.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace cordaway {

namespace {

QCoro::Task<void> nothingToWaitFor() {
    co_return;
}

} // namespace

AdbApp::AdbApp(AdbBridge& adb, PreferencesStore& preferences, std::optional<QString> languageTag,
               SaveLanguageTag saveLanguageTag, PreferredLanguages preferredLanguages,
               QObject* parent)
    : QObject(parent)
    , m_saveLanguageTag(std::move(saveLanguageTag))
    , m_preferredLanguages(std::move(preferredLanguages))
    , m_locale(localeFromTag(languageTag))
    , m_saving(nothingToWaitFor())
    , m_toolkitTexts(new ToolkitTexts())
    , m_languages(new LanguageMenuModel(this))
    , m_page(new DevicePageState(adb, preferences)) {
    m_toolkitTexts->setParent(this);
    m_page->setParent(this);
    m_languages->setChosenTag(AdbApp::languageTag());
    applyLocale();
    QCoreApplication::instance()->installEventFilter(this);
}

std::optional<QStringList> AdbApp::systemLanguages() {
    return QLocale::system().uiLanguages();
}

void AdbApp::selectLanguage(const QString& tag) {
    const std::optional<SupportedLocale> locale = localeFromTag(tag);
    if (locale == m_locale) {
        return;
    }
    m_locale = locale;
    applyLocale();
    m_languages->setChosenTag(languageTag());
    const std::optional<QString> savedTag =
        locale ? std::optional<QString>(locale->tag()) : std::nullopt;
    m_saving = SharedTask<void>(saveAfter(m_saving, m_saveLanguageTag, savedTag));
}

QCoro::Task<void> AdbApp::saveAfter(SharedTask<void> earlier, SaveLanguageTag save,
                                    std::optional<QString> tag) {
    // Earlier saves never fail (see below), so this only waits.
    co_await earlier.result();
    // The choice holds for this run even when it cannot be saved.
    try {
        co_await save(tag);
    } catch (...) {
    }
}

bool AdbApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
        applyLocale();
    }
    return false;
}

void AdbApp::applyLocale() {
    const SupportedLocale current =
        m_locale ? *m_locale : resolveSystemLocale(m_preferredLanguages(), supportedLocales());
    if (m_texts && current == m_current) {
        return;
    }
    m_current = current;
    AppLocalizations* previous =
        std::exchange(m_texts, lookupAppLocalizations(current.localeName()).release());
    m_texts->setParent(this);
    m_toolkitTexts->setLocale(*m_texts);
    m_languages->setSystemDefaultName(m_texts->systemDefaultLanguage());
    emit localeChanged();
    // Bindings may still hold the old catalogue until they have been re-evaluated.
    if (previous) {
        previous->deleteLater();
    }
}

} // namespace cordaway
