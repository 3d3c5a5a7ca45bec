#pragma once

#include "LocalizedMenuItem.h"

namespace cordaway {

// The catalogue's menu texts are those of the macOS menu bar, whose Minimize names the Dock in
// some languages ("Im Dock ablegen", "Placer dans le Dock", "しまう"). Other desktops have no
// Dock: there Minimize takes Qt's own word in the interface language, from the Qt translation
// the app core installs for it before it sends the texts. Where Qt has no translation the
// catalogue's word is already a plain one. On macOS the texts stay as they are.
MenuStrings withDesktopWords(MenuStrings strings);

} // namespace cordaway
