#pragma once

#include "CliArguments.h"
#include "ProgressLine.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTextStream>

#include <utility>

namespace cordaway::cli {

// Writes a command's results, one per device or address, as each one's work ends. Text rows
// (tab-separated cells, made safe for the terminal) and JSON lines are written and flushed at
// once, also into a pipe, so a script sees a fast device before a slow one ends; the progress
// line is cleared first, for the caller to show again. JSON is one document at the end, with the
// results in the order given to print.
class ResultPrinter {
public:
    ResultPrinter(QTextStream& out, OutputFormat format, ProgressLine& progress)
        : m_out(out)
        , m_format(format)
        , m_progress(progress) {}

    void print(qsizetype order, const QStringList& cells, const QJsonObject& result);
    // Writes the JSON document; text and JSON lines are out already.
    void finish();

private:
    QTextStream& m_out;
    OutputFormat m_format;
    ProgressLine& m_progress;
    QList<std::pair<qsizetype, QJsonObject>> m_results;
};

} // namespace cordaway::cli
