#include "BatchRunner.h"

#include "FireAndForget.h"
#include "Wakeup.h"
#include "WorkQueue.h"

#include <exception>
#include <memory>

namespace cordaway {

namespace {

struct BatchProgress {
    explicit BatchProgress(qsizetype count)
        : unfinished(count) {}

    qsizetype unfinished;
    std::exception_ptr firstError;
    Wakeup itemEnded;
};

// Held by every copy of an item's queued work: the item has ended once the last copy is gone,
// whether it ran to its end or the queue dropped it.
struct ItemTicket {
    explicit ItemTicket(std::shared_ptr<BatchProgress> progress)
        : progress(std::move(progress)) {}
    ~ItemTicket() {
        --progress->unfinished;
        progress->itemEnded.notify();
    }
    ItemTicket(const ItemTicket&) = delete;
    ItemTicket& operator=(const ItemTicket&) = delete;

    std::shared_ptr<BatchProgress> progress;
};

QCoro::Task<void> runItem(std::shared_ptr<ItemTicket> ticket, BatchWork work, qsizetype index) {
    if (!work.goOn()) {
        co_return;
    }
    try {
        co_await work.item(index);
    } catch (...) {
        BatchProgress& progress = *ticket->progress;
        if (progress.firstError) {
            reportUnexpected(std::current_exception(), work.context);
        } else {
            progress.firstError = std::current_exception();
        }
    }
}

} // namespace

QCoro::Task<void> runBatch(qsizetype count, BatchWork work) {
    WorkQueue queue(work.context);
    co_await runBatch(queue, count, work);
}

QCoro::Task<void> runBatch(WorkQueue& queue, qsizetype count, BatchWork work) {
    const auto progress = std::make_shared<BatchProgress>(count);
    for (qsizetype index = 0; index < count; ++index) {
        const auto ticket = std::make_shared<ItemTicket>(progress);
        queue.add([ticket, work, index] { return runItem(ticket, work, index); });
    }
    while (progress->unfinished > 0) {
        co_await progress->itemEnded.next();
    }
    if (progress->firstError) {
        std::rethrow_exception(progress->firstError);
    }
}

} // namespace cordaway
