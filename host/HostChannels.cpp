#include "HostChannels.h"

#include "MenuLocalization.h"

#include "desktop/DesktopLocalization.h"
#include "shell/AppCore.h"

#include <QDir>

namespace cordaway {

namespace {

bool isText(const QVariant& value) {
    return value.typeId() == QMetaType::QString;
}

const QString badArguments = QStringLiteral("bad-arguments");

} // namespace

std::optional<LocalizationTexts> parseLocalization(const QVariant& arguments) {
    if (arguments.typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    const QVariantMap map = arguments.toMap();
    const QVariant title = map.value(QStringLiteral("title"));
    const QVariant menu = map.value(QStringLiteral("menu"));
    if (!isText(title) || menu.typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    LocalizationTexts texts{title.toString(), {}};
    const QVariantMap entries = menu.toMap();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (!isText(it.value())) {
            return std::nullopt;
        }
        texts.menu.insert(it.key(), it.value().toString());
    }
    return texts;
}

MethodReply answerSettingsCall(const MethodCall& call) {
    if (call.method != sandboxHomeMethod) {
        return MethodReply::notImplemented();
    }
    return MethodReply::success(QDir::homePath());
}

MethodReply answerLocalizationCall(const MethodCall& call, MenuLocalization* localization) {
    if (call.method != setLocalizationMethod) {
        return MethodReply::notImplemented();
    }
    const std::optional<LocalizationTexts> texts = parseLocalization(call.arguments);
    if (!texts) {
        return MethodReply::error(badArguments);
    }
    if (localization) {
        localization->applyLocalization(texts->title, texts->menu);
    }
    return MethodReply::success();
}

void installHostChannels(MethodChannelMessenger& messenger, QPointer<QObject> windowGuard,
                         MenuLocalization& localization) {
    messenger.setHandler(settingsChannel, answerSettingsCall);
    messenger.setHandler(localizationChannel, [windowGuard, &localization](const MethodCall& call) {
        return answerLocalizationCall(call, windowGuard ? &localization : nullptr);
    });
}

} // namespace cordaway
