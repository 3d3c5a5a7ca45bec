#pragma once

#include <QCoroTask>

#include <exception>

namespace cordaway {

// Lets a task run on without anyone awaiting it. An exception it ends with is a fault of this
// program, not an expected failure: it is reported with qWarning instead of being lost or
// terminating the process. context names the work in that report.
void fireAndForget(QCoro::Task<void> task, const char* context);

// The same report, for a fault caught where the work goes on.
void reportUnexpected(std::exception_ptr error, const char* context);

} // namespace cordaway
