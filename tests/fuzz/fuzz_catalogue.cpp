// A catalogue file of any content, and every message formatted from it: the loader either
// refuses the file or gives every key a text, and formatting fills every placeholder of a
// message's parameters, whatever the texts and the values hold.

#include "FuzzSupport.h"

#include "l10n/AppLocalizations.h"
#include "l10n/CatalogueLoader.h"
#include "l10n/MessageFormat.h"
#include "l10n/SupportedLocale.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace cordaway;

// A value no text holds, so that what formatting put in can be told apart.
const QString argumentValue = QStringLiteral("\u2063value\u2063");

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    fuzz::require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
                  "the fuzz target writes its catalogue file", path);
}

QByteArray builtInFile(const QString& name) {
    QFile file(builtInCatalogueDirectory() + u'/' + name + QStringLiteral(".json"));
    fuzz::require(file.open(QIODevice::ReadOnly), "the built-in catalogue is readable", name);
    return file.readAll();
}

void requireFilled(const QString& formatted, const QString& key, QLatin1String parameter) {
    fuzz::require(!formatted.contains(u'{' + QString(parameter) + u'}'),
                  "formatting fills every placeholder of the message's parameters", key);
}

// Every message of the localizations, each with its parameters filled.
void formatEveryMessage(const AppLocalizations& texts) {
#define CORDAWAY_CHECK_TEXT(key, parameter)                                                        \
    requireFilled(texts.key(argumentValue), QStringLiteral(#key), QLatin1String(#parameter));
    CORDAWAY_TEXT_MESSAGES(CORDAWAY_CHECK_TEXT)
#undef CORDAWAY_CHECK_TEXT
#define CORDAWAY_CHECK_COUNT(key, first, second)                                                   \
    requireFilled(texts.key(3, 7), QStringLiteral(#key), QLatin1String(#first));                   \
    requireFilled(texts.key(3, 7), QStringLiteral(#key), QLatin1String(#second));
    CORDAWAY_COUNT_MESSAGES(CORDAWAY_CHECK_COUNT)
#undef CORDAWAY_CHECK_COUNT
    for (const int count : {0, 1, 2, 3, 5, 11, 21, 101, 1000000}) {
#define CORDAWAY_CHECK_PLURAL(key, parameter)                                                      \
    requireFilled(texts.key(count), QStringLiteral(#key), QLatin1String(#parameter));
        CORDAWAY_PLURAL_MESSAGES(CORDAWAY_CHECK_PLURAL)
#undef CORDAWAY_CHECK_PLURAL
    }
}

// A message and an argument value, split at the first NUL: one pass, left to right, fills every
// placeholder, and a value is never read for placeholders.
void checkFormatting(const QByteArray& input) {
    const qsizetype split = input.indexOf('\0');
    const QString text = QString::fromUtf8(input.left(split < 0 ? input.size() : split));
    const QString value = split < 0 ? QString() : QString::fromUtf8(input.mid(split + 1));
    const QString formatted = formatMessage(text, {{QLatin1String("name"), value}});
    fuzz::require(formatted == QString(text).replace(QStringLiteral("{name}"), value),
                  "formatting fills every placeholder in one pass", text);
    fuzz::require(formatMessage(text, {}) == text, "a text without arguments stays as it is", text);
}

// The English file is the library's own, which the build checks; the fuzzed file is another
// locale's.
void checkCatalogue(const SupportedLocale& locale, const QByteArray& file) {
    if (locale.language == u"en") {
        return;
    }
    QTemporaryDir directory;
    fuzz::require(directory.isValid(), "the fuzz target has a temporary folder");
    writeFile(directory.filePath(QStringLiteral("en.json")), builtInFile(QStringLiteral("en")));
    writeFile(directory.filePath(locale.language + QStringLiteral(".json")), file);
    if (!locale.region.isEmpty()) {
        writeFile(directory.filePath(locale.localeName() + QStringLiteral(".json")), file);
    }
    CatalogueTexts texts;
    try {
        texts = loadCatalogueTexts(locale, directory.path());
    } catch (const CatalogueDataError&) {
        return;
    }
    for (const MessageKeyInfo& info : messageKeys()) {
        fuzz::require(info.plural ? texts.pluralTexts.contains(info.key)
                                  : texts.texts.contains(info.key),
                      "every key has a text", info.name);
    }
    formatEveryMessage(AppLocalizations(locale.localeName(), std::move(texts)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The last byte chooses, so that every catalogue file, which ends in a line break, is a seed
    // as it stands.
    const QList<SupportedLocale>& locales = supportedLocales();
    const QByteArray input = fuzz::bytesOf(data, size);
    if (input.isEmpty()) {
        return 0;
    }
    const qsizetype choice = static_cast<unsigned char>(input.back()) % (locales.size() + 1);
    const QByteArray rest = input.chopped(1);
    if (choice == locales.size()) {
        checkFormatting(rest);
    } else {
        checkCatalogue(locales[choice], rest);
    }
    return 0;
}
