#pragma once

#include "LocalizedMenuItem.h"

namespace cordaway {

// Relabels the entries that AppKit and Qt put into the application menu themselves (Services,
// Hide, Hide Others, Show All); no action of the .ui file stands for them.
void relabelNativeApplicationMenu(const MenuStrings& strings);

} // namespace cordaway
