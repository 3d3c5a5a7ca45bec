#pragma once

#include <QString>
#include <QStringList>

namespace cordaway::cli {

// Text from a device or the adb server, made safe to print on a terminal in a column: every C0
// and C1 control character and DEL (tab and line feed too, as they break the columns) becomes
// U+FFFD, so an escape sequence in a serial or a model name can neither retitle nor clear the
// user's terminal.
QString terminalSafe(const QString& untrusted);
QStringList terminalSafe(const QStringList& untrusted);

// How many cells a terminal gives the text, as wcwidth counts them: two for an East Asian wide
// or fullwidth character, none for a combining mark, a format character or a Hangul medial
// vowel or final consonant (they join the syllable before them), one for any other.
int terminalCells(const QString& text);

// The text followed by spaces up to the given number of cells.
QString paddedToCells(const QString& text, int cells);

} // namespace cordaway::cli
