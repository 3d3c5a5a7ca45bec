#include "CatalogueCheck.h"

#include "l10n/MessageFormat.h"
#include "l10n/MessageKeys.h"
#include "l10n/PluralForm.h"
#include "l10n/PluralRules.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <optional>

namespace cordaway::testing {

namespace {

QStringList allKeys() {
    QStringList keys;
    for (const MessageKeyInfo& info : messageKeys()) {
        keys.append(info.name);
    }
    return keys;
}

QStringList allKeysExcept(const QStringList& inherited) {
    QStringList keys = allKeys();
    for (const QString& key : inherited) {
        keys.removeOne(key);
    }
    return keys;
}

const QHash<QString, QStringList>& regionalKeys() {
    static const QHash<QString, QStringList> keys{
        {QStringLiteral("es_US"),
         {"appTitle",
          "cliWatching",
          "emptyHelp",
          "enable",
          "enabled",
          "enabledSummary",
          "invalidServerPort",
          "macMenuCapitalize",
          "macMenuCheckDocument",
          "macMenuCheckGrammarWithSpelling",
          "macMenuCheckSpellingWhileTyping",
          "macMenuEnterFullScreen",
          "macMenuHideOthers",
          "macMenuLowerCase",
          "macMenuSmartCopyPaste",
          "macMenuSpeech",
          "macMenuStartSpeaking",
          "macMenuTextReplacement",
          "macMenuUpperCase",
          "missingAdb",
          "missingAdbLinux",
          "missingAddress",
          "offline",
          "rejected",
          "scanGuide",
          "scanStore",
          "selectionCount",
          "shellwickDescription",
          "timedOut",
          "unauthorized",
          "unpluggedFromUsb",
          "usbAccess",
          "usbDebuggingGuide",
          "wifiAddressInvalid",
          "wifiDisconnectFailed",
          "wifiOffline",
          "wifiUnreachable"}},
        {QStringLiteral("fr_CA"),
         {"devices",
          "emptyHelp",
          "enabled",
          "invalidServerPort",
          "macMenuCapitalize",
          "macMenuCheckSpellingWhileTyping",
          "macMenuDataDetectors",
          "macMenuEnterFullScreen",
          "macMenuExitFullScreen",
          "macMenuJumpToSelection",
          "macMenuZoom",
          "missingAdb",
          "missingAddress",
          "rejected",
          "retryFailed",
          "selectionCount",
          "shellwickDescription",
          "starting",
          "unauthorized",
          "usbAccess",
          "usbDebuggingGuide"}},
        {QStringLiteral("pt_BR"), allKeysExcept({"aboutAdbVersion",
                                                 "aboutCopyDetails",
                                                 "aboutDetailsCopied",
                                                 "aboutVersion",
                                                 "addressCopied",
                                                 "androidDevice",
                                                 "batchProgress",
                                                 "clearSelection",
                                                 "cliColumnAddress",
                                                 "cliColumnModel",
                                                 "cliColumnState",
                                                 "cliConnectNeedsAddress",
                                                 "cliDisconnectNeedsTarget",
                                                 "cliEnableNeedsTarget",
                                                 "cliEnabledNoAddress",
                                                 "cliProgress",
                                                 "cliStateReady",
                                                 "cliStateUnauthorized",
                                                 "cliTakesNoArguments",
                                                 "cliTransportUsb",
                                                 "cliTransportWifi",
                                                 "cliUnexpectedArgument",
                                                 "cliUnknownCommand",
                                                 "cliUnknownOption",
                                                 "closeDialog",
                                                 "copyAddress",
                                                 "deviceSelection",
                                                 "devices",
                                                 "languageMenu",
                                                 "linkQrCode",
                                                 "linuxMenuQuit",
                                                 "macMenuCopy",
                                                 "macMenuDelete",
                                                 "macMenuHelp",
                                                 "macMenuHideApp",
                                                 "macMenuMinimize",
                                                 "macMenuPaste",
                                                 "macMenuPreferences",
                                                 "macMenuRedo",
                                                 "macMenuServices",
                                                 "macMenuSpeech",
                                                 "macMenuSubstitutions",
                                                 "macMenuTransformations",
                                                 "macMenuUndo",
                                                 "macMenuWindow",
                                                 "missingAdbLinux",
                                                 "ready",
                                                 "retry",
                                                 "scanGuide",
                                                 "scanStore",
                                                 "selectAll",
                                                 "shellwick",
                                                 "showQrCode"})},
        {QStringLiteral("zh_HK"), allKeysExcept({"shellwick", "macMenuMinimize", "macMenuRedo"})},
        {QStringLiteral("zh_TW"), allKeysExcept({"shellwick", "macMenuRedo"})},
    };
    return keys;
}

// Names, the same in every language; they are never "untranslated".
const QStringList& namesNeverTranslated() {
    static const QStringList keys{"shellwick"};
    return keys;
}

// Languages whose title is a noun phrase of its own rather than the enable text.
const QStringList& titlesOfTheirOwn() {
    static const QStringList locales{"cs", "hr", "ru", "sl", "uk"};
    return locales;
}

std::optional<QJsonObject> readObject(const QString& path, QStringList& problems) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems.append(QStringLiteral("cannot read %1").arg(path));
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        problems.append(QStringLiteral("%1 is not valid JSON: %2 at offset %3")
                            .arg(path, error.errorString())
                            .arg(error.offset));
        return std::nullopt;
    }
    if (!document.isObject()) {
        problems.append(QStringLiteral("%1 does not hold one JSON object").arg(path));
        return std::nullopt;
    }
    return document.object();
}

QString localePath(const QString& directory, const QString& localeName) {
    return directory + u'/' + localeName + QStringLiteral(".json");
}

void checkPlaceholders(const QString& where, const QString& text, const QStringList& required,
                       const QStringList& optional, QStringList& problems) {
    if (text.trimmed().isEmpty()) {
        problems.append(QStringLiteral("%1 is empty").arg(where));
        return;
    }
    const QStringList names = placeholderNames(text);
    if (text.count(u'{') != names.size() || text.count(u'}') != names.size()) {
        problems.append(QStringLiteral("%1 has a brace that is not part of a {name}").arg(where));
    }
    for (const QString& name : names) {
        if (!required.contains(name) && !optional.contains(name)) {
            problems.append(QStringLiteral("%1 has the unknown placeholder {%2}").arg(where, name));
        }
    }
    for (const QString& name : required) {
        if (names.count(name) != 1) {
            problems.append(QStringLiteral("%1 must hold {%2} exactly once").arg(where, name));
        }
    }
    for (const QString& name : optional) {
        if (names.count(name) > 1) {
            problems.append(QStringLiteral("%1 may hold {%2} at most once").arg(where, name));
        }
    }
}

// A count the locale's rules put in `form` although the form is not chosen by that exact
// number; such a form has to show the count.
std::optional<int> otherCountIn(const PluralRules& rules, PluralForm form) {
    const int exactCount = form == PluralForm::one ? 1 : 2;
    for (int count = 3; count <= 1000; ++count) {
        if (count != exactCount && rules.category(count) == form) {
            return count;
        }
    }
    return std::nullopt;
}

bool isReachable(PluralForm form, const QList<PluralForm>& categories) {
    switch (form) {
    case PluralForm::few:
        return categories.contains(PluralForm::few) || categories.contains(PluralForm::two);
    case PluralForm::many:
        return categories.contains(PluralForm::many);
    default:
        return true;
    }
}

void checkPluralForms(const SupportedLocale& locale, const QString& key, const QJsonValue& value,
                      QStringList& problems) {
    if (!value.isObject()) {
        problems.append(QStringLiteral("%1 must be an object of plural forms").arg(key));
        return;
    }
    const QJsonObject forms = value.toObject();
    const QString parameter = messageKeyInfo(*messageKeyNamed(key)).parameters.first();
    const PluralRules rules(locale.localeName());
    for (auto entry = forms.begin(); entry != forms.end(); ++entry) {
        const QString where = key + u'.' + entry.key();
        const std::optional<PluralForm> form = pluralFormNamed(entry.key());
        if (!form) {
            problems.append(QStringLiteral("%1 is not a plural form").arg(where));
            continue;
        }
        if (!entry.value().isString()) {
            problems.append(QStringLiteral("%1 must be text").arg(where));
            continue;
        }
        if (!isReachable(*form, rules.categories())) {
            problems.append(QStringLiteral("%1 is never shown in this language").arg(where));
        }
        const QString text = entry.value().toString();
        const bool mayOmitCount =
            *form == PluralForm::zero || *form == PluralForm::one || *form == PluralForm::two;
        checkPlaceholders(where, text, mayOmitCount ? QStringList() : QStringList{parameter},
                          mayOmitCount ? QStringList{parameter} : QStringList(), problems);
        if (*form == PluralForm::one || *form == PluralForm::two) {
            const std::optional<int> count = otherCountIn(rules, *form);
            if (count && !text.contains(u'{' + parameter + u'}')) {
                problems.append(QStringLiteral("%1 is also shown for %2, so it must hold {%3}")
                                    .arg(where)
                                    .arg(*count)
                                    .arg(parameter));
            }
        }
    }
    for (const PluralForm required : {PluralForm::zero, PluralForm::other}) {
        if (!forms.contains(pluralFormName(required))) {
            problems.append(
                QStringLiteral("%1 lacks the %2 form").arg(key, pluralFormName(required)));
        }
    }
}

void checkEntry(const SupportedLocale& locale, const QString& key, const QJsonValue& value,
                QStringList& problems) {
    const MessageKeyInfo& info = messageKeyInfo(*messageKeyNamed(key));
    if (info.plural) {
        checkPluralForms(locale, key, value, problems);
        return;
    }
    if (!value.isString()) {
        problems.append(QStringLiteral("%1 must be text").arg(key));
        return;
    }
    QStringList parameters;
    for (const QLatin1String parameter : info.parameters) {
        parameters.append(parameter);
    }
    checkPlaceholders(key, value.toString(), parameters, {}, problems);
}

QSet<QString> textsOf(const QJsonValue& value) {
    if (value.isString()) {
        return {value.toString()};
    }
    QSet<QString> texts;
    const QJsonObject forms = value.toObject();
    for (auto form = forms.begin(); form != forms.end(); ++form) {
        texts.insert(form.value().toString());
    }
    return texts;
}

// A plural message is untranslated while any of its forms is still an English one.
bool isUntranslated(const QJsonValue& value, const QJsonValue& english) {
    return textsOf(value).intersects(textsOf(english));
}

// A regional locale's texts over its language's.
std::optional<QJsonObject> layeredTexts(const QString& directory, const SupportedLocale& locale,
                                        QStringList& problems) {
    std::optional<QJsonObject> texts = readObject(localePath(directory, locale.language), problems);
    if (!texts || locale.region.isEmpty()) {
        return texts;
    }
    const std::optional<QJsonObject> regional =
        readObject(localePath(directory, locale.localeName()), problems);
    if (!regional) {
        return std::nullopt;
    }
    for (auto entry = regional->begin(); entry != regional->end(); ++entry) {
        texts->insert(entry.key(), entry.value());
    }
    return texts;
}

void checkTitle(const SupportedLocale& locale, const QJsonObject& texts, const QJsonObject& english,
                QStringList& problems) {
    const QJsonValue title = texts.value(QLatin1String("appTitle"));
    if (title == english.value(QLatin1String("appTitle"))) {
        return;
    }
    const bool sameAsEnable = title == texts.value(QLatin1String("enable"));
    if (titlesOfTheirOwn().contains(locale.localeName()) == sameAsEnable) {
        problems.append(QStringLiteral("%1: appTitle must %2 the enable text")
                            .arg(locale.localeName(), sameAsEnable ? QStringLiteral("differ from")
                                                                   : QStringLiteral("be exactly")));
    }
}

void checkNorwegianPair(const QJsonObject& bokmal, const QJsonObject& norwegian,
                        const QJsonObject& english, QStringList& problems) {
    for (const QString& key : allKeys()) {
        const QJsonValue nb = bokmal.value(key);
        const QJsonValue no = norwegian.value(key);
        // While one of the two is still being translated they differ legitimately.
        if (nb != no && !isUntranslated(nb, english.value(key)) &&
            !isUntranslated(no, english.value(key))) {
            problems.append(QStringLiteral("nb and no differ in %1").arg(key));
        }
    }
}

} // namespace

QStringList expectedKeys(const SupportedLocale& locale) {
    if (locale.region.isEmpty()) {
        return allKeys();
    }
    return regionalKeys().value(locale.localeName());
}

LocaleFileCheck checkLocaleFile(const QString& directory, const SupportedLocale& locale) {
    LocaleFileCheck check;
    const std::optional<QJsonObject> english =
        readObject(localePath(directory, QStringLiteral("en")), check.problems);
    const std::optional<QJsonObject> file =
        readObject(localePath(directory, locale.localeName()), check.problems);
    if (!english || !file) {
        return check;
    }
    const QStringList expected = expectedKeys(locale);
    for (const QString& key : expected) {
        if (!file->contains(key)) {
            check.problems.append(QStringLiteral("%1 is missing").arg(key));
        }
    }
    for (auto entry = file->begin(); entry != file->end(); ++entry) {
        if (!expected.contains(entry.key())) {
            check.problems.append(
                QStringLiteral("%1 does not belong in this file").arg(entry.key()));
            continue;
        }
        checkEntry(locale, entry.key(), entry.value(), check.problems);
        if (locale.language != u"en" && !namesNeverTranslated().contains(entry.key()) &&
            isUntranslated(entry.value(), english->value(entry.key()))) {
            check.untranslatedKeys.append(entry.key());
        }
    }
    return check;
}

QStringList checkCrossLocaleFacts(const QString& directory) {
    QStringList problems;
    const std::optional<QJsonObject> english =
        readObject(localePath(directory, QStringLiteral("en")), problems);
    if (!english) {
        return problems;
    }
    for (const SupportedLocale& locale : supportedLocales()) {
        const std::optional<QJsonObject> texts = layeredTexts(directory, locale, problems);
        if (!texts) {
            continue;
        }
        if (texts->value(QLatin1String("shellwick")) !=
            english->value(QLatin1String("shellwick"))) {
            problems.append(QStringLiteral("%1: shellwick is a name and is never translated")
                                .arg(locale.localeName()));
        }
        if (locale.language != u"en") {
            checkTitle(locale, *texts, *english, problems);
        }
    }
    const std::optional<QJsonObject> bokmal =
        readObject(localePath(directory, QStringLiteral("nb")), problems);
    const std::optional<QJsonObject> norwegian =
        readObject(localePath(directory, QStringLiteral("no")), problems);
    if (bokmal && norwegian) {
        checkNorwegianPair(*bokmal, *norwegian, *english, problems);
    }
    return problems;
}

} // namespace cordaway::testing
