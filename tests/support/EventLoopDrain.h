#pragma once

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QThread>

namespace cordaway::testing {

// Settled answers resume their awaiters from the event loop; runs it until nothing is left.
inline void drainEventLoop() {
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    for (int round = 0; round < 100 && dispatcher->processEvents(QEventLoop::AllEvents); ++round) {
    }
}

} // namespace cordaway::testing
