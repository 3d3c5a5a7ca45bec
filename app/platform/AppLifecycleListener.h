#pragma once

#include <QCoroTask>
#include <QObject>

#include <functional>

namespace cordaway {

// Holds the application's exit until some work has finished. Qt 6 lets the application refuse
// QEvent::Quit: the first request is refused, the exit-request handler runs, and then the
// application quits for real. Requests that arrive meanwhile are refused without running the
// handler again.
class AppLifecycleListener : public QObject {
    Q_OBJECT
public:
    using ExitRequestHandler = std::function<QCoro::Task<void>()>;

    explicit AppLifecycleListener(ExitRequestHandler onExitRequested, QObject* parent = nullptr);
    ~AppLifecycleListener() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> exitWhenHandled();

    ExitRequestHandler m_onExitRequested;
    bool m_exitRequested = false;
    bool m_exitAllowed = false;
};

} // namespace cordaway
