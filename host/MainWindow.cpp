#include "MainWindow.h"

#include "DesktopTextScale.h"
#include "LinuxMenuBar.h"
#include "MenuActions.h"
#include "WindowPalette.h"
#include "ui_MainWindow.h"

#include "platform/DesktopAppearance.h"
#include "shell/AdbApp.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QShortcut>

#ifdef Q_OS_MACOS
#include "macos/NativeApplicationMenu.h"
#endif

namespace cordaway {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::MainWindow>())
    , m_menuLocalization(*this) {
    m_ui->setupUi(this);
#ifndef Q_OS_MACOS
    arrangeLinuxMenuBar(*m_ui);
#endif
    setWindowIcon(QIcon(QStringLiteral(":/cordaway/branding/app-icon.png")));
    setUnifiedTitleAndToolBarOnMac(true);
    // Every opening menu shows the full-screen command for the window's present state, and
    // takes the window's palette although it is a window of its own.
    for (QMenu* menu : findChildren<QMenu*>()) {
        menu->setAttribute(Qt::WA_WindowPropagation);
        connect(menu, &QMenu::aboutToShow, this,
                [this, menu] { m_menuLocalization.menuOpened(*menu); });
    }
#ifdef Q_OS_MACOS
    connect(m_ui->menuApplication, &QMenu::aboutToShow, this,
            [this] { relabelNativeApplicationMenu(m_menuLocalization.menuStrings()); });
#endif

    // The narrowest window that still shows the header, a device card and the Enable button
    // whole, in the languages with the longest words.
    setMinimumSize(minimumWindowSize);
    // F10 opens the menu bar's first menu with its first entry highlighted, as in other desktop
    // apps, so that arrows and Enter go on from there.
    auto* openMenuBar = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(openMenuBar, &QShortcut::activated, this, &MainWindow::openFirstMenu);
    resize(960, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

// The screens go first, in place: as they go they still tell the menu commands about their
// texts, and those commands act on the window's actions, which would otherwise go before them.
MainWindow::~MainWindow() {
    delete m_view;
}

// The screens pick their arrangement by the root's size. Made at the size the laid-out window
// gives the view, the page is laid out once, in the arrangement it opens in, not first in the
// compact one for a root of no size and then again when the view sizes it.
QVariantMap MainWindow::initialRootProperties(const ScreenServices& services) {
    layout()->activate();
    QVariantMap properties = rootScreenProperties(services);
    properties.insert(QStringLiteral("width"), m_view->width());
    properties.insert(QStringLiteral("height"), m_view->height());
    return properties;
}

void MainWindow::showScreens(const ScreenServices& services) {
    m_view = new QQuickWidget(this);
    setUpScreens(*m_view->engine());
    m_view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    setCentralWidget(m_view);
    // A Qt Quick widget cannot hand a root its required properties itself; the view takes over
    // the component and the root made from it.
    auto* component = new QQmlComponent(m_view->engine(), rootScreenUrl(), m_view);
    QObject* root = component->createWithInitialProperties(initialRootProperties(services));
    if (!root) {
        qWarning().noquote() << "The screens did not load:" << component->errorString();
    }
    m_view->setContent(rootScreenUrl(), component, root);
    followTextSize();
    new MenuActions(*this, *m_ui, services);
    m_menuLocalization.readDesktopWordsFrom(
        [app = QPointer<AdbApp>(&services.app)] { return app ? app->texts() : nullptr; });
    followLanguageDirection(services.app);
#ifndef Q_OS_MACOS
    // macOS draws the menu bar and the boxes in the system's appearance itself.
    followAppearance(services.appearance);
#endif
}

void MainWindow::openFirstMenu() {
    const QList<QAction*> titles = menuBar()->actions();
    if (titles.isEmpty() || !titles.first()->menu()) {
        return;
    }
    QMenu* first = titles.first()->menu();
    menuBar()->setActiveAction(titles.first());
    for (QAction* entry : first->actions()) {
        if (!entry->isSeparator() && entry->isEnabled() && entry->isVisible()) {
            first->setActiveAction(entry);
            return;
        }
    }
}

void MainWindow::followLanguageDirection(AdbApp& app) {
    const auto follow = [this, &app] {
        setLayoutDirection(QLocale(app.localeName()).textDirection());
    };
    connect(&app, &AdbApp::localeChanged, this, follow);
    follow();
}

void MainWindow::followAppearance(DesktopAppearance& appearance) {
    const auto follow = [this, &appearance] { setPalette(windowPalette(appearance.isDark())); };
    connect(&appearance, &DesktopAppearance::darkChanged, this, follow);
    follow();
}

void MainWindow::followTextSize() {
    if (QObject* root = m_view ? m_view->rootObject() : nullptr) {
        // The desktop's font is the application's; the window's own may lag behind it.
        root->setProperty("textScale", desktopTextScale(QGuiApplication::font()));
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        m_ui->actionFullScreen->setChecked(isFullScreen());
        m_menuLocalization.fullScreenChanged();
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        followTextSize();
    }
}

} // namespace cordaway
