#include "AppLifecycleListener.h"

#include "async/FireAndForget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <exception>

namespace cordaway {

AppLifecycleListener::AppLifecycleListener(ExitRequestHandler onExitRequested, QObject* parent)
    : QObject(parent)
    , m_onExitRequested(std::move(onExitRequested)) {
    QCoreApplication::instance()->installEventFilter(this);
}

AppLifecycleListener::~AppLifecycleListener() {
    if (auto* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool AppLifecycleListener::eventFilter(QObject* watched, QEvent* event) {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit || m_exitAllowed) {
        return false;
    }
    event->ignore();
    if (!m_exitRequested) {
        m_exitRequested = true;
        fireAndForget(exitWhenHandled(), "Holding the exit");
    }
    return true;
}

QCoro::Task<void> AppLifecycleListener::exitWhenHandled() {
    const QPointer<AppLifecycleListener> self(this);
    try {
        co_await m_onExitRequested();
    } catch (...) {
        reportUnexpected(std::current_exception(), "Exit request handler");
    }
    // A refused exit must still happen, even when this listener was released meanwhile (its
    // filter then no longer stands in the way).
    if (self) {
        m_exitAllowed = true;
    }
    QCoreApplication::quit();
}

} // namespace cordaway
