#include "FireAndForget.h"

#include <QtDebug>

#include <exception>

namespace cordaway {

namespace {

QCoro::Task<void> awaitReportingErrors(QCoro::Task<void> task, const char* context) {
    try {
        co_await std::move(task);
    } catch (...) {
        reportUnexpected(std::current_exception(), context);
    }
}

} // namespace

void reportUnexpected(std::exception_ptr error, const char* context) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& fault) {
        qWarning("%s failed unexpectedly: %s", context, fault.what());
    } catch (...) {
        qWarning("%s failed unexpectedly", context);
    }
}

void fireAndForget(QCoro::Task<void> task, const char* context) {
    awaitReportingErrors(std::move(task), context);
}

} // namespace cordaway
