#include "ResultPrinter.h"

#include "TerminalText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace cordaway::cli {

void ResultPrinter::print(qsizetype order, const QStringList& cells, const QJsonObject& result) {
    switch (m_format) {
    case OutputFormat::json:
        m_results.append({order, result});
        return;
    case OutputFormat::jsonLines:
        m_progress.clear();
        m_out << QJsonDocument(result).toJson(QJsonDocument::Compact) << Qt::endl;
        return;
    case OutputFormat::text:
        m_progress.clear();
        m_out << terminalSafe(cells).join(u'\t') << Qt::endl;
        return;
    }
}

void ResultPrinter::finish() {
    if (m_format != OutputFormat::json) {
        return;
    }
    std::stable_sort(m_results.begin(), m_results.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QJsonArray results;
    for (const auto& [order, result] : m_results) {
        results.append(result);
    }
    m_out << QJsonDocument(QJsonObject{{QStringLiteral("results"), results}})
                 .toJson(QJsonDocument::Compact)
          << Qt::endl;
}

} // namespace cordaway::cli
