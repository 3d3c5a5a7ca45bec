#include "SelectionCommands.h"

#include <QAction>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickItem>

namespace cordaway {

namespace {

// A text item of the scene that the user can select in and copy from.
bool isSelectableText(const QObject& object) {
    const QMetaObject& meta = *object.metaObject();
    return qobject_cast<const QQuickItem*>(&object) && meta.indexOfMethod("copy()") >= 0 &&
           meta.indexOfMethod("selectAll()") >= 0 && meta.indexOfProperty("selectedText") >= 0;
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
    if (focus && isSelectableText(*focus) && focus != m_text) {
        watch(focus);
    }
}

void SelectionCommands::watch(QObject* text) {
    for (const QMetaObject::Connection& connection : std::as_const(m_watches)) {
        disconnect(connection);
    }
    m_watches.clear();
    m_text = text;
    const QMetaMethod refresh = metaObject()->method(metaObject()->indexOfSlot("update()"));
    const QMetaObject& meta = *text->metaObject();
    for (const char* property : {"selectedText", "visible"}) {
        const QMetaMethod changed = meta.property(meta.indexOfProperty(property)).notifySignal();
        m_watches.append(connect(text, changed, this, refresh));
    }
    m_watches.append(connect(text, &QObject::destroyed, this, &SelectionCommands::update));
    update();
}

void SelectionCommands::update() {
    const auto* item = qobject_cast<const QQuickItem*>(m_text.data());
    const bool shown = item && item->isVisible();
    m_copy.setEnabled(shown && !item->property("selectedText").toString().isEmpty());
    m_selectAll.setEnabled(shown);
}

void SelectionCommands::invoke(const char* method) {
    if (m_text) {
        QMetaObject::invokeMethod(m_text, method);
    }
}

} // namespace cordaway
