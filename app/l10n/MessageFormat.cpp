#include "MessageFormat.h"

#include <QRegularExpression>

#include <algorithm>

namespace cordaway {

namespace {

const QRegularExpression& placeholderPattern() {
    // Anything in braces, so the catalogue check also sees a misspelt or translated name.
    static const QRegularExpression pattern(QStringLiteral("\\{([^{}]*)\\}"));
    return pattern;
}

} // namespace

QString formatMessage(const QString& text, const QList<MessageArgument>& arguments) {
    QString formatted;
    qsizetype copiedUpTo = 0;
    for (const QRegularExpressionMatch& match : placeholderPattern().globalMatch(text)) {
        const auto argument =
            std::find_if(arguments.begin(), arguments.end(), [&](const MessageArgument& candidate) {
                return candidate.name == match.captured(1);
            });
        if (argument == arguments.end()) {
            continue;
        }
        formatted += QStringView(text).mid(copiedUpTo, match.capturedStart() - copiedUpTo);
        formatted += argument->value;
        copiedUpTo = match.capturedEnd();
    }
    formatted += QStringView(text).mid(copiedUpTo);
    return formatted;
}

QStringList placeholderNames(const QString& text) {
    QStringList names;
    for (const QRegularExpressionMatch& match : placeholderPattern().globalMatch(text)) {
        names.append(match.captured(1));
    }
    return names;
}

} // namespace cordaway
