#include "MenuActions.h"

#include "ui_MainWindow.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QMetaMethod>

namespace cordaway {

namespace {

// The focused text item of the Qt Quick scene, when it offers the given action.
QObject* focusedTextOffering(const char* signature) {
    QObject* focus = QGuiApplication::focusObject();
    if (!focus || focus->metaObject()->indexOfMethod(signature) < 0) {
        return nullptr;
    }
    return focus;
}

void invokeOnFocusedText(const char* method, const char* signature) {
    if (QObject* text = focusedTextOffering(signature)) {
        QMetaObject::invokeMethod(text, method);
    }
}

} // namespace

MenuActions::MenuActions(QMainWindow& window, const Ui::MainWindow& ui,
                         std::function<void()> openGuide)
    : QObject(&window)
    , m_window(window) {
    connect(ui.actionAbout, &QAction::triggered, this, &MenuActions::showAbout);
    connect(ui.actionQuit, &QAction::triggered, this, [] { QCoreApplication::quit(); });
    connect(ui.actionHelp, &QAction::triggered, this, std::move(openGuide));
    connectEdit(ui);
    connectWindow(ui);
}

void MenuActions::connectEdit(const Ui::MainWindow& ui) {
    connect(ui.actionCopy, &QAction::triggered, this,
            [] { invokeOnFocusedText("copy", "copy()"); });
    connect(ui.actionSelectAll, &QAction::triggered, this,
            [] { invokeOnFocusedText("selectAll", "selectAll()"); });
    QAction* copy = ui.actionCopy;
    QAction* selectAll = ui.actionSelectAll;
    connect(ui.menuEdit, &QMenu::aboutToShow, this, [copy, selectAll] {
        copy->setEnabled(focusedTextOffering("copy()") != nullptr);
        selectAll->setEnabled(focusedTextOffering("selectAll()") != nullptr);
    });
}

void MenuActions::connectWindow(const Ui::MainWindow& ui) {
    QMainWindow* window = &m_window;
    connect(ui.actionFullScreen, &QAction::triggered, this,
            [window] { window->isFullScreen() ? window->showNormal() : window->showFullScreen(); });
    connect(ui.actionMinimize, &QAction::triggered, this, [window] { window->showMinimized(); });
    connect(ui.actionZoom, &QAction::triggered, this,
            [window] { window->isMaximized() ? window->showNormal() : window->showMaximized(); });
    connect(ui.actionBringAllToFront, &QAction::triggered, this, [window] {
        window->raise();
        window->activateWindow();
    });
}

void MenuActions::showAbout() {
    QMessageBox about(&m_window);
    about.setWindowTitle(m_window.windowTitle());
    about.setTextFormat(Qt::PlainText);
    about.setText(QStringLiteral("Cordaway " CORDAWAY_VERSION "\nKelvane Studio"));
    about.setIconPixmap(m_window.windowIcon().pixmap(64, 64));
    about.exec();
}

} // namespace cordaway
