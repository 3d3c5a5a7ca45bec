#include "TerminalText.h"

#include "adb/ControlCharacters.h"

#include <QStringView>

#include <unicode/uchar.h>

namespace cordaway::cli {

namespace {

int cellsOf(char32_t codePoint) {
    const auto c = UChar32(codePoint);
    const auto category = UCharCategory(u_charType(c));
    const bool joinsThePrevious = category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK ||
                                  category == U_FORMAT_CHAR || (c >= 0x1160 && c <= 0x11ff);
    if (joinsThePrevious) {
        return 0;
    }
    const auto width = UEastAsianWidth(u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH));
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

} // namespace

QString terminalSafe(const QString& untrusted) {
    return replacingControlCharacters(untrusted);
}

QStringList terminalSafe(const QStringList& untrusted) {
    QStringList texts;
    for (const QString& text : untrusted) {
        texts.append(terminalSafe(text));
    }
    return texts;
}

int terminalCells(const QString& text) {
    int cells = 0;
    for (const char32_t codePoint : QStringView(text).toUcs4()) {
        cells += cellsOf(codePoint);
    }
    return cells;
}

QString paddedToCells(const QString& text, int cells) {
    return text + QString(std::max(0, cells - terminalCells(text)), u' ');
}

} // namespace cordaway::cli
