#include "ProgressLine.h"

#include "TerminalText.h"

namespace cordaway::cli {

void ProgressLine::show(const QString& text) {
    if (!m_onTerminal || text == m_shown) {
        return;
    }
    // Spaces cover what is left of a longer line before.
    m_stream << '\r' << paddedToCells(text, m_shownCells);
    m_stream.flush();
    m_shownCells = std::max(m_shownCells, terminalCells(text));
    m_shown = text;
}

void ProgressLine::clear() {
    if (m_shownCells == 0) {
        return;
    }
    m_stream << '\r' << QString(m_shownCells, u' ') << '\r';
    m_stream.flush();
    m_shownCells = 0;
    m_shown.clear();
}

} // namespace cordaway::cli
