#pragma once

#include "MenuLocalization.h"

#include "qml/Screens.h"

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QVariantMap>

#include <memory>

class QQuickWidget;

namespace cordaway {
class AdbApp;
class DesktopAppearance;
} // namespace cordaway

namespace Ui {
class MainWindow;
}

namespace cordaway {

// The one window: the menu bar of MainWindow.ui (rearranged as a Linux app's elsewhere than on
// macOS, see LinuxMenuBar), relabelled in the interface language, and the
// device page's screens in a Qt Quick view; 960 x 640, centred on the screen it opens on, never
// restored from an earlier run, and never smaller than minimumWindowSize.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The menus exist from the start so the app core's first texts find them; the screens, and
    // the commands that act on them, come once the app core is running.
    void showScreens(const ScreenServices& services);

    MenuLocalization& menuLocalization() { return m_menuLocalization; }

    static constexpr QSize minimumWindowSize{360, 480};

protected:
    void changeEvent(QEvent* event) override;

private:
    void openFirstMenu();
    QVariantMap initialRootProperties(const ScreenServices& services);
    // The menu bar and the message boxes read in the interface language's direction, also
    // where Qt's own translations do not say it.
    void followLanguageDirection(AdbApp& app);
    // The widgets are dark or light as the screens are.
    void followAppearance(DesktopAppearance& appearance);
    // Larger desktop text than the desktop's standard gives the screens their compact layout.
    void followTextSize();

    std::unique_ptr<Ui::MainWindow> m_ui;
    MenuLocalization m_menuLocalization;
    // Guarded: the app deletes the screens in place before the window when it ends.
    QPointer<QQuickWidget> m_view;
};

} // namespace cordaway
