#pragma once

#include <QString>
#include <QTextStream>

namespace cordaway::cli {

// One line on a terminal that says how far a command has come, rewritten in place. It is
// overwritten with spaces rather than erased with an escape sequence, so it works on any
// terminal; where the stream is no terminal, nothing is ever written.
class ProgressLine {
public:
    ProgressLine(QTextStream& stream, bool onTerminal)
        : m_stream(stream)
        , m_onTerminal(onTerminal) {}

    void show(const QString& text);
    // Leaves the cursor at the start of an empty line, where the line was.
    void clear();

private:
    QTextStream& m_stream;
    bool m_onTerminal;
    QString m_shown;
    // What the line covers: a shorter text leaves the spaces that erased a longer one.
    int m_shownCells = 0;
};

} // namespace cordaway::cli
