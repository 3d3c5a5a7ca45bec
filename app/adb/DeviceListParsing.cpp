#include "DeviceListParsing.h"

#include "ControlCharacters.h"

#include <QHash>
#include <QRegularExpression>

namespace cordaway::parsing {

namespace {

std::optional<UsbState> longListingState(const QString& word) {
    if (word == u"device") {
        return UsbState::ready;
    }
    if (word == u"authorizing" || word == u"unauthorized") {
        return UsbState::unauthorized;
    }
    if (word == u"connecting" || word == u"offline") {
        return UsbState::offline;
    }
    return std::nullopt;
}

std::optional<UsbState> typedState(const QString& value) {
    if (value == u"DEVICE") {
        return UsbState::ready;
    }
    if (value == u"UNAUTHORIZED" || value == u"AUTHORIZING") {
        return UsbState::unauthorized;
    }
    if (value == u"OFFLINE" || value == u"CONNECTING") {
        return UsbState::offline;
    }
    return std::nullopt;
}

std::optional<QString> field(const QStringList& tokens, QStringView prefix) {
    for (qsizetype i = 2; i < tokens.size(); ++i) {
        if (tokens[i].startsWith(prefix)) {
            return tokens[i].mid(prefix.size());
        }
    }
    return std::nullopt;
}

std::optional<QString> modelName(const std::optional<QString>& raw) {
    if (!raw) {
        return std::nullopt;
    }
    return replacingControlCharacters(*raw).replace(u'_', u' ');
}

std::optional<qint64> transportId(const std::optional<QString>& raw) {
    if (!raw) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 id = raw->toLongLong(&ok);
    if (!ok || id < 1) {
        return std::nullopt;
    }
    return id;
}

QHash<QString, QString> blockFields(const QString& body) {
    QHash<QString, QString> fields;
    static const QRegularExpression leadingSpace(QStringLiteral("^\\s+"));
    for (QString line : splitLines(body)) {
        line.remove(leadingSpace);
        QStringList parts = line.split(QStringLiteral(": "));
        if (parts.size() < 2) {
            continue;
        }
        const QString key = parts.takeFirst();
        fields.insert(key, parts.join(QStringLiteral(": ")));
    }
    return fields;
}

std::optional<QString> fieldValue(const QHash<QString, QString>& fields, const QString& key) {
    const auto it = fields.constFind(key);
    return it == fields.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

} // namespace

// By hand rather than with a regular expression: compiling one is a noticeable part of a
// one-shot listing's run time.
QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            lines.append(text.mid(start, i - start));
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    lines.append(text.mid(start));
    return lines;
}

LongListing parseLongListing(const QString& text) {
    LongListing listing;
    for (const QString& line : splitLines(text)) {
        const QStringList tokens = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (tokens.size() < 2) {
            continue;
        }
        if (tokens[1] == u"no" && tokens.size() > 2 && tokens[2] == u"permissions") {
            listing.permissionIssue = true;
            continue;
        }
        const auto state = longListingState(tokens[1]);
        if (!state) {
            continue;
        }
        const auto id = transportId(field(tokens, u"transport_id:"));
        const auto usb = field(tokens, u"usb:");
        // A USB device is only ever addressed by its transport id; an entry without a USB
        // location is also known by its serial, and older servers list no ids at all.
        if (usb && !usb->isEmpty()) {
            if (id) {
                listing.devices.append(UsbDevice{tokens[0],
                                                 modelName(field(tokens, u"model:")),
                                                 QStringLiteral("usb:") + *usb,
                                                 *id,
                                                 *state,
                                                 {}});
            }
            continue;
        }
        if (id) {
            listing.unplacedSerials.insert(*id, tokens[0]);
        }
        listing.unplacedEntries.insert(tokens[0], {*state, modelName(field(tokens, u"model:"))});
    }
    return listing;
}

Inventory parseTypedList(const QString& text) {
    static const QRegularExpression block(QStringLiteral("^device \\{\\r?\\n([\\s\\S]*?)^\\}"),
                                          QRegularExpression::MultilineOption);
    Inventory inventory;
    for (const auto& match : block.globalMatch(text)) {
        const auto fields = blockFields(match.captured(1));
        if (fieldValue(fields, QStringLiteral("connection_type")) != u"USB") {
            continue;
        }
        const auto stateValue = fieldValue(fields, QStringLiteral("state"));
        if (stateValue == u"NOPERMISSION") {
            inventory.permissionIssue = true;
            continue;
        }
        const auto state = stateValue ? typedState(*stateValue) : std::nullopt;
        const auto serial = protoString(fieldValue(fields, QStringLiteral("serial")));
        const auto id = transportId(fieldValue(fields, QStringLiteral("transport_id")));
        if (!state || !serial || serial->isEmpty() || !id) {
            continue;
        }
        inventory.devices.append(UsbDevice{
            *serial,
            modelName(protoString(fieldValue(fields, QStringLiteral("model")))),
            protoString(fieldValue(fields, QStringLiteral("bus_address"))).value_or(QString()),
            *id,
            *state,
            {}});
    }
    return inventory;
}

std::optional<QString> protoString(const std::optional<QString>& value) {
    if (!value || value->size() < 2 || !value->startsWith(u'"') || !value->endsWith(u'"')) {
        return std::nullopt;
    }
    static const QRegularExpression escape(QStringLiteral("\\\\([0-7]{3}|.)"));
    const QString inner = value->mid(1, value->size() - 2);
    QByteArray bytes;
    qsizetype last = 0;
    for (const auto& match : escape.globalMatch(inner)) {
        bytes.append(inner.mid(last, match.capturedStart() - last).toUtf8());
        const QString code = match.captured(1);
        if (code.size() == 3) {
            bytes.append(static_cast<char>(code.toInt(nullptr, 8) & 0xff));
        } else if (code == u"n") {
            bytes.append('\n');
        } else if (code == u"r") {
            bytes.append('\r');
        } else if (code == u"t") {
            bytes.append('\t');
        } else {
            bytes.append(code.toUtf8());
        }
        last = match.capturedEnd();
    }
    bytes.append(inner.mid(last).toUtf8());
    return QString::fromUtf8(bytes);
}

} // namespace cordaway::parsing
