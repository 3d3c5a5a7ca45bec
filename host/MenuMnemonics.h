#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;

namespace cordaway::MenuMnemonics {

// A label as the menu shows it: without its mnemonic mark, with "&&" read as "&".
QString shownText(const QString& label);

// The labels of one menu bar or menu, in order, each marked with a mnemonic that no label
// before it in the list has taken: the first free letter or digit that starts a word, else the
// first free one anywhere, as KDE's accelerator manager picks them. A letter typed through an
// input method (Chinese, Japanese, Korean) is no key of its own and is never taken, nor is one
// that joins its neighbours (Arabic script and the other cursive ones) or shares its grapheme
// cluster with other characters (a vowel sign, a virama: Indic and Southeast Asian scripts),
// whose underlined run would split the word. A label without a free letter gets no mnemonic.
// Literal "&" is escaped.
QStringList withMnemonics(const QStringList& texts);

// Gives one menu bar's or menu's entries mnemonics from the texts they show.
void assign(const QList<QAction*>& entries);

} // namespace cordaway::MenuMnemonics
