#include "MainWindow.h"

#include "MenuActions.h"
#include "ui_MainWindow.h"

#include "help/HelpLinkUris.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QQmlComponent>
#include <QQuickWidget>
#include <QScreen>
#include <QUrl>

#ifdef Q_OS_MACOS
#include "macos/NativeApplicationMenu.h"
#endif

namespace cordaway {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::MainWindow>())
    , m_menuLocalization(*this) {
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/cordaway/branding/app-icon.png")));
    setUnifiedTitleAndToolBarOnMac(true);
    m_actions = new MenuActions(*this, *m_ui,
                                [] { QDesktopServices::openUrl(QUrl(usbDebuggingGuideUri())); });
    // Every opening menu shows the full-screen command for the window's present state.
    for (QMenu* menu : findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToShow, this,
                [this, menu] { m_menuLocalization.menuOpened(*menu); });
    }
#ifdef Q_OS_MACOS
    connect(m_ui->menuApplication, &QMenu::aboutToShow, this,
            [this] { relabelNativeApplicationMenu(m_menuLocalization.menuStrings()); });
#endif

    resize(960, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

MainWindow::~MainWindow() = default;

void MainWindow::showScreens(const ScreenServices& services) {
    m_view = new QQuickWidget(this);
    setUpScreens(*m_view->engine());
    m_view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    // A Qt Quick widget cannot hand a root its required properties itself; the view takes over
    // the component and the root made from it.
    auto* component = new QQmlComponent(m_view->engine(), rootScreenUrl(), m_view);
    QObject* root = component->createWithInitialProperties(rootScreenProperties(services));
    if (!root) {
        qWarning().noquote() << "The screens did not load:" << component->errorString();
    }
    m_view->setContent(rootScreenUrl(), component, root);
    setCentralWidget(m_view);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        m_menuLocalization.fullScreenChanged();
    }
}

} // namespace cordaway
