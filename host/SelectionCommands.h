#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QQuickItem;

namespace cordaway {

class DevicePageState;

// Edit › Copy and Select All. Copy acts on the selectable text of the screens that last had the
// focus: its selection stays when the focus moves on (to the menu bar, a menu, a button), so the
// text meant changes only when another selectable text takes the focus. Copy is enabled exactly
// while that text shows a selection. Select All selects that text's whole text while the text
// has the screens' focus (the focus that a menu bar or menu borrows comes back to it); otherwise
// it selects every ready device, as Ctrl+A does in a list, and is enabled while there is one to
// select.
class SelectionCommands : public QObject {
    Q_OBJECT
public:
    SelectionCommands(QAction& copy, QAction& selectAll, DevicePageState& devices,
                      QObject* parent = nullptr);

private slots:
    void update();

private:
    void focusChanged(QObject* focus);
    void watch(QQuickItem& text);
    void invoke(const char* method);
    void selectAll();
    bool textIsShown() const;

    QAction& m_copy;
    QAction& m_selectAll;
    // The page goes with the app core, before the window and its menus.
    QPointer<DevicePageState> m_devices;
    QPointer<QQuickItem> m_text;
    // Whether the screens' focus is on m_text, as the screens last had it.
    bool m_textFocused = false;
};

} // namespace cordaway
