#pragma once

#include "qml/Screens.h"

#include <QObject>

class QMainWindow;

namespace Ui {
class MainWindow;
}

namespace cordaway {

class AdbApp;
class UrlOpener;

// Gives the menu bar's commands their behaviour in this app. Only commands that work here are
// offered: the texts on screen are read-only, so the Edit menu copies and selects, nothing more.
class MenuActions : public QObject {
    Q_OBJECT
public:
    MenuActions(QMainWindow& window, const Ui::MainWindow& ui, const ScreenServices& services);

private:
    void connectWindow(const Ui::MainWindow& ui);

    QMainWindow& m_window;
    const AdbApp& m_app;
    UrlOpener& m_urlOpener;
};

} // namespace cordaway
