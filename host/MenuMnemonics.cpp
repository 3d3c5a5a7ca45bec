#include "MenuMnemonics.h"

#include <QAction>
#include <QSet>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace cordaway::MenuMnemonics {

namespace {

bool isKey(QChar c) {
    if (c >= u'0' && c <= u'9') {
        return true;
    }
    if (!c.isLetter() || c.isSurrogate()) {
        return false;
    }
    switch (c.script()) {
    // Shared marks such as the Japanese long vowel sign, and the scripts an input method composes.
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
    case QChar::Script_Yi:
        return false;
    default:
        return true;
    }
}

// Qt draws a marked letter as a run of its own: a letter that joins its neighbours (Arabic,
// Syriac, N'Ko, Mongolian…) is then cut off from them, and a letter that shares its grapheme
// cluster with a vowel sign or a virama loses it to a dotted circle. Such a letter is no key.
bool joins(QChar c) {
    switch (u_getIntPropertyValue(c.unicode(), UCHAR_JOINING_TYPE)) {
    case U_JT_DUAL_JOINING:
    case U_JT_RIGHT_JOINING:
    case U_JT_LEFT_JOINING:
    case U_JT_JOIN_CAUSING:
        return true;
    default:
        return false;
    }
}

// A vowel sign the cluster rules leave apart from its letter (Myanmar's tall AA) still needs it.
bool isMark(QChar c) {
    return (U_GET_GC_MASK(c.unicode()) & U_GC_M_MASK) != 0;
}

// The positions that are a grapheme cluster of one character, drawn alike alone or in the run:
// followed by no mark and following no virama (a conjunct the cluster rules of this ICU still
// split).
QList<bool> standaloneLetters(const QString& text) {
    QList<bool> standalone(text.size(), false);
    const icu::UnicodeString unicode(false, reinterpret_cast<const UChar*>(text.utf16()),
                                     int32_t(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> clusters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        return standalone;
    }
    clusters->setText(unicode);
    constexpr uint8_t viramaClass = 9;
    for (int32_t start = clusters->first(), end = clusters->next(); end != icu::BreakIterator::DONE;
         start = end, end = clusters->next()) {
        standalone[start] =
            end - start == 1 && !joins(text.at(start)) &&
            (end == text.size() || !isMark(text.at(end))) &&
            (start == 0 || u_getCombiningClass(text.at(start - 1).unicode()) != viramaClass);
    }
    return standalone;
}

bool startsWord(const QString& text, qsizetype at) {
    return at == 0 || !text.at(at - 1).isLetterOrNumber();
}

// Where the mnemonic goes in the text, or -1; the key it takes is added to those taken.
qsizetype takeMnemonic(const QString& text, QSet<QChar>& taken) {
    const QList<bool> standalone = standaloneLetters(text);
    for (const bool wordStartsOnly : {true, false}) {
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar key = text.at(at).toCaseFolded();
            if (isKey(text.at(at)) && standalone.at(at) &&
                (!wordStartsOnly || startsWord(text, at)) && !taken.contains(key)) {
                taken.insert(key);
                return at;
            }
        }
    }
    return -1;
}

QString escaped(QString text) {
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

QString shownText(const QString& label) {
    QString text;
    text.reserve(label.size());
    for (qsizetype at = 0; at < label.size(); ++at) {
        if (label.at(at) == u'&' && at + 1 < label.size()) {
            ++at;
        }
        text.append(label.at(at));
    }
    return text;
}

QStringList withMnemonics(const QStringList& texts) {
    QSet<QChar> taken;
    QStringList labels;
    for (const QString& text : texts) {
        const qsizetype at = takeMnemonic(text, taken);
        labels << (at < 0 ? escaped(text) : escaped(text.left(at)) + u'&' + escaped(text.mid(at)));
    }
    return labels;
}

void assign(const QList<QAction*>& entries) {
    QList<QAction*> labelled;
    QStringList texts;
    for (QAction* entry : entries) {
        if (!entry->isSeparator() && !entry->text().isEmpty()) {
            labelled << entry;
            texts << shownText(entry->text());
        }
    }
    const QStringList labels = withMnemonics(texts);
    for (qsizetype i = 0; i < labelled.size(); ++i) {
        labelled.at(i)->setText(labels.at(i));
    }
}

} // namespace cordaway::MenuMnemonics
