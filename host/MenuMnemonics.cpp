#include "MenuMnemonics.h"

#include <QAction>
#include <QSet>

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

bool startsWord(const QString& text, qsizetype at) {
    return at == 0 || !text.at(at - 1).isLetterOrNumber();
}

// Where the mnemonic goes in the text, or -1; the key it takes is added to those taken.
qsizetype takeMnemonic(const QString& text, QSet<QChar>& taken) {
    for (const bool wordStartsOnly : {true, false}) {
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar key = text.at(at).toCaseFolded();
            if (isKey(text.at(at)) && (!wordStartsOnly || startsWord(text, at)) &&
                !taken.contains(key)) {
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
