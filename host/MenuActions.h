#pragma once

#include <QObject>

#include <functional>

class QMainWindow;
class QMenu;

namespace Ui {
class MainWindow;
}

namespace cordaway {

// Gives the menu bar's commands their behaviour in this app. Only commands that work here are
// offered: the texts on screen are read-only, so the Edit menu copies and selects, nothing more.
class MenuActions : public QObject {
    Q_OBJECT
public:
    MenuActions(QMainWindow& window, const Ui::MainWindow& ui, std::function<void()> openGuide);

private:
    void connectEdit(const Ui::MainWindow& ui);
    void connectWindow(const Ui::MainWindow& ui);
    void showAbout();

    QMainWindow& m_window;
};

} // namespace cordaway
