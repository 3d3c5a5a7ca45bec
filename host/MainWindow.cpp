#include "MainWindow.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQuickWidget>
#include <QScreen>

namespace cordaway {

MainWindow::MainWindow(const ScreenServices& services, QWidget* parent)
    : QMainWindow(parent)
    , m_view(new QQuickWidget(this)) {
    setWindowTitle(QStringLiteral("Cordaway"));
    setWindowIcon(QIcon(QStringLiteral(":/cordaway/branding/app-icon.png")));
    setUnifiedTitleAndToolBarOnMac(true);

    setUpScreens(*m_view->engine(), services);
    m_view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    m_view->setSource(rootScreenUrl());
    setCentralWidget(m_view);

    resize(960, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

} // namespace cordaway
