#pragma once

#include "l10n/AppLocalizations.h"
#include "platform/MethodChannelMessenger.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>

#include <optional>

namespace cordaway {

inline const QString localizationChannel = QStringLiteral("com.kelvane.portquill/localization");
inline const QString setLocalizationMethod = QStringLiteral("setLocalization");

// Sends the host the window title and the native menu texts of the catalogue in effect, once
// for every locale: the menu bar and title belong to the host, which cannot read the catalogue.
class DesktopLocalization : public QObject {
    Q_OBJECT
public:
    explicit DesktopLocalization(MethodChannelMessenger& messenger, QObject* parent = nullptr);

    // Call whenever the catalogue in effect may have changed; sends only for a new locale.
    void update(const AppLocalizations& texts);

    // The menu texts keyed by catalogue key, the app's title filling the three that name it.
    static QVariantMap macMenuStrings(const AppLocalizations& texts);

private:
    QCoro::Task<void> updateNativeStrings(QVariantMap arguments);

    MethodChannelMessenger& m_messenger;
    std::optional<QString> m_sentLocaleName;
};

} // namespace cordaway
