#pragma once

#include "LocalizedMenuItem.h"

namespace cordaway {

class AppLocalizations;

// The app core sends the texts of the macOS menu bar. The Linux menu bar has entries macOS has
// not (File, a plain Quit, Full Screen as a check item, the guide): their words are read from
// the catalogue in effect, when there is one yet. On macOS the texts stay as they are.
MenuStrings withDesktopWords(MenuStrings strings, const AppLocalizations* catalogue);

} // namespace cordaway
