#pragma once

#include <QPalette>

namespace cordaway {

// The palette of the window's own widgets (the menu bar, its menus, the message boxes) in the
// app's Material 3 colours, light or dark as the screens are, so the whole window is one
// appearance even where the desktop's palette is the other one.
QPalette windowPalette(bool dark);

} // namespace cordaway
