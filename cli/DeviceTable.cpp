#include "DeviceTable.h"

#include "TerminalText.h"

#include <algorithm>

namespace cordaway::cli {

namespace {

using Row = QStringList;

const QString noModel = QStringLiteral("-");

QString stateText(const AppLocalizations& texts, UsbState state) {
    switch (state) {
    case UsbState::ready:
        return texts.cliStateReady();
    case UsbState::unauthorized:
        return texts.cliStateUnauthorized();
    case UsbState::offline:
        return texts.cliStateOffline();
    }
    return {};
}

// Two spaces between columns; the last one is not padded, so no line ends in spaces.
QStringList aligned(const QList<Row>& rows) {
    QList<int> widths(rows.first().size(), 0);
    for (const Row& row : rows) {
        for (qsizetype column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], terminalCells(row[column]));
        }
    }
    QStringList lines;
    for (const Row& row : rows) {
        QString line;
        for (qsizetype column = 0; column + 1 < row.size(); ++column) {
            line += paddedToCells(row[column], widths[column]) + QStringLiteral("  ");
        }
        lines.append(line + row.last());
    }
    return lines;
}

} // namespace

QStringList tabSeparatedListing(const Inventory& inventory, const QList<WirelessDevice>& wireless) {
    QStringList lines;
    for (const UsbDevice& device : inventory.devices) {
        lines.append(terminalSafe(Row{device.serial, QString::fromLatin1(stateName(device.state)),
                                      device.model.value_or(noModel), device.busAddress})
                         .join(u'\t'));
    }
    for (const WirelessDevice& device : wireless) {
        lines.append(terminalSafe(Row{device.address, QString::fromLatin1(stateName(device.state)),
                                      device.model.value_or(noModel), QStringLiteral("wifi")})
                         .join(u'\t'));
    }
    return lines;
}

QStringList alignedListing(const AppLocalizations& texts, const Inventory& inventory,
                           const QList<WirelessDevice>& wireless) {
    QList<Row> rows{{texts.cliColumnSerial(), texts.cliColumnState(), texts.cliColumnModel(),
                     texts.cliColumnTransport(), texts.cliColumnAddress()}};
    for (const UsbDevice& device : inventory.devices) {
        rows.append(terminalSafe(Row{device.serial, stateText(texts, device.state),
                                     device.model.value_or(noModel), texts.cliTransportUsb(),
                                     device.busAddress}));
    }
    for (const WirelessDevice& device : wireless) {
        rows.append(terminalSafe(Row{device.address, stateText(texts, device.state),
                                     device.model.value_or(noModel), texts.cliTransportWifi(),
                                     device.address}));
    }
    return aligned(rows);
}

} // namespace cordaway::cli
