#include "SelectionCommands.h"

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

SelectionCommands::SelectionCommands(QAction& copy, QAction& selectAll, QObject* parent)
    : QObject(parent)
    , m_copy(copy)
    , m_selectAll(selectAll) {
    connect(&m_copy, &QAction::triggered, this, [this] { invoke("copy"); });
    connect(&m_selectAll, &QAction::triggered, this, [this] { invoke("selectAll"); });
    connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, &SelectionCommands::focusChanged);
    update();
    focusChanged(QGuiApplication::focusObject());
}

void SelectionCommands::focusChanged(QObject* focus) {
    QQuickItem* text = selectableText(focus);
    if (text && text != m_text) {
        watch(*text);
    }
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
    update();
}

void SelectionCommands::update() {
    const bool shown = m_text && m_text->isVisible();
    m_copy.setEnabled(shown && !m_text->property("selectedText").toString().isEmpty());
    m_selectAll.setEnabled(shown);
}

void SelectionCommands::invoke(const char* method) {
    if (m_text) {
        QMetaObject::invokeMethod(m_text, method);
    }
}

} // namespace cordaway
