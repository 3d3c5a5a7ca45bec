#pragma once

namespace cordaway {

// The app's names for the desktop: the organisation and application names (which also name the
// settings file and, on X11, the window class the desktop entry's StartupWMClass matches), the
// version, and the desktop entry's file name (the app's id, as its icon and AppStream file are
// named), by which Wayland compositors find the entry and its icon for the window.
void describeApplication();

} // namespace cordaway
