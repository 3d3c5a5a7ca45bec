#include "LinuxMenuBar.h"

#include "LocalizedMenuItem.h"
#include "ui_MainWindow.h"

#include <utility>

namespace cordaway {

namespace {

void setKey(QObject& item, const char* key) {
    item.setProperty(LocalizedMenuItem::keyProperty, QString::fromLatin1(key));
}

} // namespace

void arrangeLinuxMenuBar(Ui::MainWindow& ui) {
    auto* file = new QMenu(QStringLiteral("File"), ui.menuBar);
    file->setObjectName(QStringLiteral("menuFile"));
    setKey(*file, "linuxMenuFile");
    ui.menuBar->insertMenu(ui.menuApplication->menuAction(), file);
    file->addAction(ui.actionQuit);
    ui.actionQuit->setText(QStringLiteral("Quit"));
    setKey(*ui.actionQuit, "linuxMenuQuit");

    ui.actionFullScreen->setText(QStringLiteral("Full Screen"));
    ui.actionFullScreen->setCheckable(true);
    setKey(*ui.actionFullScreen, "linuxMenuFullScreen");

    ui.actionHelp->setText(QStringLiteral("USB debugging guide"));
    setKey(*ui.actionHelp, "usbDebuggingGuide");
    ui.menuHelp->addSeparator();
    ui.menuHelp->addAction(ui.actionAbout);

    // The Window menu's actions go with it: no shortcut of theirs is left.
    delete std::exchange(ui.menuApplication, nullptr);
    delete std::exchange(ui.menuWindow, nullptr);
    delete std::exchange(ui.actionMinimize, nullptr);
    delete std::exchange(ui.actionZoom, nullptr);
    delete std::exchange(ui.actionBringAllToFront, nullptr);
}

} // namespace cordaway
