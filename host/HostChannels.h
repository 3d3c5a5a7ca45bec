#pragma once

#include "LocalizedMenuItem.h"

#include "platform/MethodChannelMessenger.h"

#include <QPointer>

#include <optional>

namespace cordaway {

class MenuLocalization;

// The texts of one accepted "setLocalization" call.
struct LocalizationTexts {
    QString title;
    MenuStrings menu;
};

// A map keyed by text holding "title" as a text and "menu" as a map whose values are all texts;
// anything else is refused as a whole.
std::optional<LocalizationTexts> parseLocalization(const QVariant& arguments);

// "sandboxHome" (exactly so) answers the home directory; any other method is not implemented.
MethodReply answerSettingsCall(const MethodCall& call);

// "setLocalization" relabels through the localization while it exists; the handler holds it
// weakly because the window may go before the engine that calls it.
MethodReply answerLocalizationCall(const MethodCall& call, MenuLocalization* localization);

// Installs both host channels on the messenger the app core talks to.
void installHostChannels(MethodChannelMessenger& messenger, QPointer<QObject> windowGuard,
                         MenuLocalization& localization);

} // namespace cordaway
