// cordaway-host-screenshots FOLDER: saves PNGs of the window's own widgets for review: the menu
// bar with a menu open, in Arabic, and the About box, in English and Arabic, light and dark.
#include "DeviceListing.h"
#include "EventLoopDrain.h"
#include "ScreensWindow.h"

#include "AboutBox.h"
#include "ApplicationIdentity.h"

#include "WindowPalette.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QTextStream>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

bool save(const QPixmap& picture, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!picture.save(path)) {
        QTextStream(stderr) << "Could not save " << path << '\n';
        return false;
    }
    QTextStream(stdout) << path << '\n';
    return true;
}

// The window with its menu open over it, where the menu opens.
QPixmap withMenuOpen(ScreensWindow& shown, int index) {
    QAction* title = shown.window.menuBar()->actions().at(index);
    shown.window.menuBar()->setActiveAction(title);
    QMenu* menu = title->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) {
        return {};
    }
    menu->setActiveAction(menu->actions().first());
    drainEventLoop();
    QPixmap picture = shown.window.grab();
    QPainter painter(&picture);
    painter.drawPixmap(menu->geometry().topLeft() - shown.window.geometry().topLeft(),
                       menu->grab());
    painter.end();
    menu->close();
    return picture;
}

QPixmap aboutBox(ScreensWindow& shown) {
    shown.action(QStringLiteral("actionAbout"))->trigger();
    auto* box = shown.window.findChild<AboutBox*>();
    const auto* version = box->findChild<QLabel*>(QStringLiteral("about-adb-version"));
    // The adb beside the tool says its version, or the box is shown with the path alone.
    if (!QTest::qWaitFor([version] { return !version->isHidden(); }, 5000)) {
        QTextStream(stderr) << "adb did not say its version\n";
    }
    box->adjustSize();
    drainEventLoop();
    const QPixmap picture = box->grab();
    box->close();
    drainEventLoop();
    return picture;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "Usage: cordaway-host-screenshots FOLDER\n";
        return 2;
    }
    describeApplication();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool allSaved = true;
    for (const auto& [look, dark] : {std::pair{"light", false}, std::pair{"dark", true}}) {
        // The palette the window takes for the desktop's appearance.
        QApplication::setPalette(windowPalette(dark));
        for (const char* language : {"en", "ar"}) {
            ScreensWindow shown(QString::fromLatin1(language));
            // As the window does when the desktop prefers the look; its menus and boxes take it.
            shown.window.setPalette(windowPalette(dark));
            shown.bridge.answerInventory({devicesFrom(QStringLiteral("R58M41=Pixel_7 HT7A1B"))});
            drainEventLoop();
            const QString suffix = QStringLiteral("-%1-%2").arg(look, language);
            if (QLatin1String(language) == u"ar") {
                allSaved = save(withMenuOpen(shown, 0), folder, "menu-file" + suffix) && allSaved;
                allSaved = save(withMenuOpen(shown, 3), folder, "menu-help" + suffix) && allSaved;
            }
            allSaved = save(aboutBox(shown), folder, "about" + suffix) && allSaved;
        }
    }
    return allSaved ? 0 : 1;
}
