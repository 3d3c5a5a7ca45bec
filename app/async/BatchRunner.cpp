#include "BatchRunner.h"

#include "FireAndForget.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace cordaway {

namespace {

QCoro::Task<void> worker(qsizetype count, std::shared_ptr<qsizetype> next, BatchWork work) {
    while (*next < count && work.goOn()) {
        const qsizetype index = (*next)++;
        co_await work.item(index);
    }
}

} // namespace

QCoro::Task<void> runBatch(qsizetype count, BatchWork work) {
    const auto next = std::make_shared<qsizetype>(0);
    // Counted once, before any worker has taken an item.
    const qsizetype workerCount = std::min<qsizetype>(count, parallelRequests);
    // Workers start running as they are created; awaiting them in turn waits for all of them.
    std::vector<QCoro::Task<void>> workers;
    for (qsizetype index = 0; index < workerCount; ++index) {
        workers.push_back(worker(count, next, work));
    }
    std::exception_ptr firstError;
    for (QCoro::Task<void>& running : workers) {
        try {
            co_await std::move(running);
        } catch (...) {
            if (firstError) {
                reportUnexpected(std::current_exception(), work.context);
            } else {
                firstError = std::current_exception();
            }
        }
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

} // namespace cordaway
