#pragma once

#include "LanguageMenuModel.h"

#include "adb/AdbBridge.h"
#include "async/SharedTask.h"
#include "l10n/AppLocalizations.h"
#include "l10n/SupportedLocale.h"
#include "l10n/ToolkitTexts.h"
#include "page/DevicePageState.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace cordaway {

// The root of the interface: the device page, and the interface language, either the one the
// user chose (saved in the preferences and restored at the next start) or the best match for
// the system's preferred languages, followed as they change.
class AdbApp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app core makes the one AdbApp and hands it to the root screen.")
    // Property types in full: Qt 6.4's QML tools match them by their qualified names.
    Q_PROPERTY(cordaway::DevicePageState* page READ page CONSTANT)
    // The catalogue of the current locale; a new object whenever the locale changes.
    Q_PROPERTY(cordaway::AppLocalizations* texts READ texts NOTIFY localeChanged)
    // The toolkit's own texts for the current locale.
    Q_PROPERTY(cordaway::ToolkitTexts* toolkitTexts READ toolkitTexts CONSTANT)
    // The current locale's catalogue name: "pt_BR".
    Q_PROPERTY(QString localeName READ localeName NOTIFY localeChanged)
    // The language menu's entries, the chosen one checked.
    Q_PROPERTY(cordaway::LanguageMenuModel* languages READ languages CONSTANT)

public:
    using SaveLanguageTag = std::function<QCoro::Task<void>(std::optional<QString>)>;
    using PreferredLanguages = std::function<std::optional<QStringList>()>;

    // languageTag is the saved tag as read at start; the page keeps its remembered devices in the
    // preferences.
    AdbApp(AdbBridge& adb, PreferencesStore& preferences, std::optional<QString> languageTag,
           SaveLanguageTag saveLanguageTag, PreferredLanguages preferredLanguages = systemLanguages,
           QObject* parent = nullptr);

    // The system's preferred languages, most preferred first.
    static std::optional<QStringList> systemLanguages();

    // A supported tag, or "" (or any unsupported tag) to follow the system.
    Q_INVOKABLE void selectLanguage(const QString& tag);

    DevicePageState* page() const { return m_page; }
    AppLocalizations* texts() const { return m_texts; }
    ToolkitTexts* toolkitTexts() const { return m_toolkitTexts; }
    SupportedLocale locale() const { return m_current; }
    QString localeName() const { return m_current.localeName(); }
    // The chosen language's tag; empty while the system's languages are followed.
    QString languageTag() const { return m_locale ? m_locale->tag() : QString(); }
    LanguageMenuModel* languages() const { return m_languages; }

signals:
    void localeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLocale();
    static QCoro::Task<void> saveAfter(SharedTask<void> earlier, SaveLanguageTag save,
                                       std::optional<QString> tag);

    SaveLanguageTag m_saveLanguageTag;
    PreferredLanguages m_preferredLanguages;
    // The chosen locale; none while the system's languages are followed.
    std::optional<SupportedLocale> m_locale;
    // The chain of saves; each runs after every earlier one has finished.
    SharedTask<void> m_saving;
    SupportedLocale m_current;
    AppLocalizations* m_texts = nullptr;
    ToolkitTexts* m_toolkitTexts;
    LanguageMenuModel* m_languages;
    DevicePageState* m_page;
};

} // namespace cordaway
