#include "CatalogueLoader.h"

#include <QLocale>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace cordaway {

namespace {

QJsonObject readCatalogueFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw CatalogueDataError("Cannot read the catalogue file " + path.toStdString());
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        throw CatalogueDataError("The catalogue file " + path.toStdString() +
                                 " is not a JSON object: " + error.errorString().toStdString());
    }
    return document.object();
}

[[noreturn]] void throwMisshapen(const QString& path, QLatin1String key) {
    throw CatalogueDataError("The catalogue file " + path.toStdString() + " has a misshapen " +
                             std::string(key.data(), key.size()));
}

PluralForms readPluralForms(const QString& path, QLatin1String key, const QJsonValue& value) {
    if (!value.isObject()) {
        throwMisshapen(path, key);
    }
    PluralForms forms;
    const QJsonObject object = value.toObject();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const std::optional<PluralForm> form = pluralFormNamed(entry.key());
        if (!form || !entry.value().isString()) {
            throwMisshapen(path, key);
        }
        forms.insert(*form, entry.value().toString());
    }
    if (!forms.contains(PluralForm::zero) || !forms.contains(PluralForm::other)) {
        throwMisshapen(path, key);
    }
    return forms;
}

// Keys the catalogue does not know are left for the catalogue check to report.
void layer(CatalogueTexts& texts, const QString& path) {
    const QJsonObject file = readCatalogueFile(path);
    for (const MessageKeyInfo& info : messageKeys()) {
        const QJsonValue value = file.value(info.name);
        if (value.isUndefined()) {
            continue;
        }
        if (info.plural) {
            texts.pluralTexts.insert(info.key, readPluralForms(path, info.name, value));
            continue;
        }
        if (!value.isString()) {
            throwMisshapen(path, info.name);
        }
        texts.texts.insert(info.key, value.toString());
    }
}

} // namespace

QString builtInCatalogueDirectory() {
    return QStringLiteral(":/cordaway/l10n/catalogue");
}

namespace {

// A right-to-left interface shows each text as a right-to-left paragraph, but Qt takes a
// paragraph's direction from its first strong character: a text that begins with a Latin word
// or a placeholder ("USB آلات", "{deviceName} …") gets a right-to-left mark in front.
void startRightToLeft(QString& text) {
    if (!text.isRightToLeft()) {
        text.prepend(QChar(0x200F));
    }
}

void startEveryTextRightToLeft(CatalogueTexts& texts) {
    for (QString& text : texts.texts) {
        startRightToLeft(text);
    }
    for (PluralForms& forms : texts.pluralTexts) {
        for (QString& text : forms) {
            startRightToLeft(text);
        }
    }
}

} // namespace

CatalogueTexts loadCatalogueTexts(const SupportedLocale& locale, const QString& directory) {
    QStringList names{QStringLiteral("en")};
    if (locale.language != u"en") {
        names.append(locale.language);
    }
    if (!locale.region.isEmpty()) {
        names.append(locale.localeName());
    }
    CatalogueTexts texts;
    for (const QString& name : names) {
        layer(texts, directory + u'/' + name + QStringLiteral(".json"));
    }
    if (QLocale(locale.language).textDirection() == Qt::RightToLeft) {
        startEveryTextRightToLeft(texts);
    }
    return texts;
}

} // namespace cordaway
