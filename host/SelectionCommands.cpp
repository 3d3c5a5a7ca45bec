#include "SelectionCommands.h"

#include "page/DevicePageState.h"

#include <QAction>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickItem>

namespace cordaway {

namespace {

// The text item of the scene that the user can select in and copy from, if the object is one.
QQuickItem* selectableText(QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        return nullptr;
    }
    const QMetaObject& meta = *item->metaObject();
    const bool selectable = meta.indexOfMethod("copy()") >= 0 &&
                            meta.indexOfMethod("selectAll()") >= 0 &&
                            meta.indexOfProperty("selectedText") >= 0;
    return selectable ? item : nullptr;
}

} // namespace

SelectionCommands::SelectionCommands(QAction& copy, QAction& selectAll, DevicePageState& devices,
                                     QObject* parent)
    : QObject(parent)
    , m_copy(copy)
    , m_selectAll(selectAll)
    , m_devices(&devices) {
    connect(&m_copy, &QAction::triggered, this, [this] { invoke("copy"); });
    connect(&m_selectAll, &QAction::triggered, this, &SelectionCommands::selectAll);
    connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, &SelectionCommands::focusChanged);
    connect(&devices, &DevicePageState::viewChanged, this, &SelectionCommands::update);
    update();
    focusChanged(QGuiApplication::focusObject());
}

void SelectionCommands::focusChanged(QObject* focus) {
    // Only a move inside the screens changes what they focus; a menu takes the focus for a while.
    if (!qobject_cast<QQuickItem*>(focus)) {
        return;
    }
    QQuickItem* text = selectableText(focus);
    m_textFocused = text != nullptr;
    if (text && text != m_text) {
        watch(*text);
    }
    update();
}

void SelectionCommands::watch(QQuickItem& text) {
    if (m_text) {
        disconnect(m_text, nullptr, this, nullptr);
    }
    m_text = &text;
    const QMetaObject& meta = *text.metaObject();
    const QMetaMethod selectedTextChanged =
        meta.property(meta.indexOfProperty("selectedText")).notifySignal();
    const QMetaMethod refresh = metaObject()->method(metaObject()->indexOfSlot("update()"));
    connect(&text, selectedTextChanged, this, refresh);
    connect(&text, &QQuickItem::visibleChanged, this, &SelectionCommands::update);
    connect(&text, &QObject::destroyed, this, &SelectionCommands::update);
}

bool SelectionCommands::textIsShown() const {
    return m_text && m_text->isVisible();
}

void SelectionCommands::update() {
    const bool textShown = textIsShown();
    m_copy.setEnabled(textShown && !m_text->property("selectedText").toString().isEmpty());
    const bool devicesSelectable =
        m_devices && m_devices->view().selectionEditable && m_devices->view().selectableCount > 0;
    m_selectAll.setEnabled((m_textFocused && textShown) || devicesSelectable);
}

void SelectionCommands::selectAll() {
    if (m_textFocused && textIsShown()) {
        invoke("selectAll");
    } else if (m_devices && m_devices->view().selectionEditable) {
        m_devices->selectAll();
    }
}

void SelectionCommands::invoke(const char* method) {
    if (m_text) {
        QMetaObject::invokeMethod(m_text, method);
    }
}

} // namespace cordaway
