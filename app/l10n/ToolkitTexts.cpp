#include "ToolkitTexts.h"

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
        if (text.at(index) == u'&' && index + 1 < text.size())
            ++index;
        plain += text.at(index);
    }
    return plain;
}

} // namespace

ToolkitTexts::ToolkitTexts(QString translationsDirectory, QObject* parent)
    : QObject(parent)
    , m_translationsDirectory(std::move(translationsDirectory))
    , m_labels(qtLabels()) {}

void ToolkitTexts::setLocale(const QString& locale) {
    loadQtTranslations(locale);
    m_labels = canonicalLocale(locale).language == u"ps" ? pashtoLabels() : qtLabels();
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
    if (loaded)
        QCoreApplication::installTranslator(&m_translator);
}

ToolkitTexts::Labels ToolkitTexts::qtLabels() const {
    return {qtText("&Copy"),           qtText("Cu&t"),
            qtText("&Paste"),          qtText("Select All"),
            QStringLiteral("Look Up"), QStringLiteral("Search Web"),
            QStringLiteral("Share...")};
}

QString ToolkitTexts::qtText(const char* sourceText) const {
    const QString translated = m_translator.translate("QWidgetTextControl", sourceText);
    return withoutMnemonic(translated.isEmpty() ? QString::fromLatin1(sourceText) : translated);
}

ToolkitTexts::Labels ToolkitTexts::pashtoLabels() {
    return {QStringLiteral("کاپی"),     QStringLiteral("کم کړئ"),  QStringLiteral("پیټ کړئ"),
            QStringLiteral("غوره کړئ"), QStringLiteral("Look Up"), QStringLiteral("Search Web"),
            QStringLiteral("Share...")};
}

} // namespace cordaway
