#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>

namespace cordaway {

struct MessageArgument {
    QLatin1String name;
    QString value;
};

// Fills each `{name}` of text with the argument of that name, in one pass: a value is never
// read for placeholders, so a device named "{count}" stays "{count}". Everything else, an
// unknown placeholder included, is kept as written.
QString formatMessage(const QString& text, const QList<MessageArgument>& arguments);

// The names of text's placeholders, in order, repeats included.
QStringList placeholderNames(const QString& text);

} // namespace cordaway
