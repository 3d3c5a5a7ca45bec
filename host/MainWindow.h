#pragma once

#include "qml/Screens.h"

#include <QMainWindow>

class QQuickWidget;

namespace cordaway {

// The one window: the device page's screens in a Qt Quick view, 960 x 640, centred on the
// screen it opens on.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const ScreenServices& services, QWidget* parent = nullptr);

private:
    QQuickWidget* m_view;
};

} // namespace cordaway
