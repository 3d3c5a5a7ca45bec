#pragma once

#include "adb/UsbDevice.h"
#include "adb/WirelessDevice.h"
#include "l10n/AppLocalizations.h"

#include <QList>
#include <QStringList>

namespace cordaway::cli {

// The listing as text lines, the USB devices first, then the Wi-Fi ones, with every cell from a
// device made safe for the terminal.

// For scripts (a pipe or a file): no header, tab-separated cells with the stable English
// identifiers: serial, state, model or "-", and the USB address or "wifi".
QStringList tabSeparatedListing(const Inventory& inventory, const QList<WirelessDevice>& wireless);

// For people (a terminal): a header, then the serial, state, model, transport and USB or network
// address in the user's language, in columns aligned in terminal cells.
QStringList alignedListing(const AppLocalizations& texts, const Inventory& inventory,
                           const QList<WirelessDevice>& wireless);

} // namespace cordaway::cli
