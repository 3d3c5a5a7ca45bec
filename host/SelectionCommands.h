#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QQuickItem;

namespace cordaway {

// Edit › Copy and Select All act on the selectable text of the screens that last had the focus.
// Its selection stays when the focus moves on (to the menu bar, a menu, a button), so the text
// meant changes only when another selectable text takes the focus. Copy is enabled exactly
// while that text shows a selection, Select All while it shows at all.
class SelectionCommands : public QObject {
    Q_OBJECT
public:
    SelectionCommands(QAction& copy, QAction& selectAll, QObject* parent = nullptr);

private slots:
    void update();

private:
    void focusChanged(QObject* focus);
    void watch(QQuickItem& text);
    void invoke(const char* method);

    QAction& m_copy;
    QAction& m_selectAll;
    QPointer<QQuickItem> m_text;
};

} // namespace cordaway
