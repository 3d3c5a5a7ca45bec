#pragma once

namespace Ui {
class MainWindow;
}

namespace cordaway {

// The window's .ui file holds the macOS menu bar. A Linux desktop's differs: Quit in a File
// menu, Full Screen a check item in View, About at the end of Help after the guide, and neither
// a menu named after the app nor a Window menu (the window manager minimizes and maximizes).
// Rearranges the menus that way, with the catalogue keys of the Linux words.
void arrangeLinuxMenuBar(Ui::MainWindow& ui);

} // namespace cordaway
