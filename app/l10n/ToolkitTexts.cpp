#include "ToolkitTexts.h"

#include "AppLocalizations.h"
#include "CanonicalLocale.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace cordaway {

namespace {

// Qt's menu texts carry keyboard mnemonics: "Cop&ier", and in East Asian languages a
// parenthesised letter, "コピー(&C)". A context menu item shows neither; "&&" is a literal "&".
QString withoutMnemonic(QString text) {
    static const QRegularExpression asianMnemonic(QStringLiteral("\\s*\\(&[^&)]\\)"));
    text.remove(asianMnemonic);
    QString plain;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text.at(index) == u'&' && index + 1 < text.size()) {
            ++index;
        }
        plain += text.at(index);
    }
    return plain;
}

const QString lookUpLabel = QStringLiteral("Look Up");
const QString searchWebLabel = QStringLiteral("Search Web");
const QString shareLabel = QStringLiteral("Share...");

} // namespace

ToolkitTexts::ToolkitTexts(QString translationsDirectory, QObject* parent)
    : QObject(parent)
    , m_translationsDirectory(std::move(translationsDirectory))
    , m_labels(labelsFor(nullptr)) {}

void ToolkitTexts::setLocale(const AppLocalizations& catalogue) {
    loadQtTranslations(catalogue.localeName());
    m_labels = canonicalLocale(catalogue.localeName()).language == u"ps" ? pashtoLabels(catalogue)
                                                                         : labelsFor(&catalogue);
    emit changed();
}

void ToolkitTexts::loadQtTranslations(const QString& locale) {
    QCoreApplication::removeTranslator(&m_translator);
    const QLocale qtLocale(locale);
    const auto load = [this](const QLocale& candidate) {
        return m_translator.load(candidate, QStringLiteral("qtbase"), QStringLiteral("_"),
                                 m_translationsDirectory);
    };
    // Qt's only traditional Chinese is Taiwan's, which serves Hong Kong better than English.
    const bool loaded =
        load(qtLocale) ||
        (qtLocale.script() == QLocale::TraditionalHanScript &&
         load(QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan)));
    if (loaded) {
        QCoreApplication::installTranslator(&m_translator);
    }
}

ToolkitTexts::Labels ToolkitTexts::labelsFor(const AppLocalizations* catalogue) const {
    // Qt's own texts are English; where its translation of the locale lacks a text, or Qt has
    // none for the locale at all, the catalogue's word for the same command stands in. Without
    // a catalogue, before a language is chosen, they are Qt's English ones.
    const bool english = !catalogue || canonicalLocale(catalogue->localeName()).language == u"en";
    const auto qtText = [this, english, catalogue](const char* context, const char* sourceText,
                                                   QString (AppLocalizations::*catalogueWord)()
                                                       const) {
        const QString translated = m_translator.translate(context, sourceText);
        if (!translated.isEmpty()) {
            return withoutMnemonic(translated);
        }
        return english ? withoutMnemonic(QString::fromLatin1(sourceText))
                       : (catalogue->*catalogueWord)();
    };
    return {qtText("QWidgetTextControl", "&Copy", &AppLocalizations::macMenuCopy),
            qtText("QWidgetTextControl", "Cu&t", &AppLocalizations::macMenuCut),
            qtText("QWidgetTextControl", "&Paste", &AppLocalizations::macMenuPaste),
            qtText("QWidgetTextControl", "Select All", &AppLocalizations::macMenuSelectAll),
            qtText("QPlatformTheme", "Close", &AppLocalizations::closeDialog),
            lookUpLabel,
            searchWebLabel,
            shareLabel};
}

ToolkitTexts::Labels ToolkitTexts::pashtoLabels(const AppLocalizations& catalogue) {
    return {QStringLiteral("کاپی"),
            QStringLiteral("کم کړئ"),
            QStringLiteral("پیټ کړئ"),
            QStringLiteral("غوره کړئ"),
            catalogue.closeDialog(),
            lookUpLabel,
            searchWebLabel,
            shareLabel};
}

} // namespace cordaway
