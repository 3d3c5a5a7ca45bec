#pragma once

#include "l10n/AppLocalizations.h"
#include "l10n/ToolkitTexts.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The core library's types the screens use, declared for QML here: the core serves the command
// line too and stays free of QML.
namespace cordaway::qml {

struct AppLocalizationsForeign {
    Q_GADGET
    QML_FOREIGN(cordaway::AppLocalizations)
    QML_NAMED_ELEMENT(AppLocalizations)
    QML_UNCREATABLE("The app makes one catalogue per locale.")
};

struct ToolkitTextsForeign {
    Q_GADGET
    QML_FOREIGN(cordaway::ToolkitTexts)
    QML_NAMED_ELEMENT(ToolkitTexts)
    QML_UNCREATABLE("The app keeps the toolkit's texts for the current locale.")
};

} // namespace cordaway::qml
