// cordaway-bench-window: the least window of the same kind as the app's, a menu bar over a Qt
// Quick view in the Material style, so bench/run can tell what the app adds to start-up time and
// memory.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QQuickStyle>
#include <QQuickWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QMainWindow window;
    QMenu* fileMenu = window.menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->addAction(QStringLiteral("&Quit"), &application, &QApplication::quit);
    auto* view = new QQuickWidget(&window);
    view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/bench/BareWindow.qml")));
    window.setCentralWidget(view);
    window.resize(960, 640);
    window.show();
    return QApplication::exec();
}
