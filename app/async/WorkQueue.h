#pragma once

#include "BatchRunner.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace cordaway {

// Work that arrives over time, done at most `limit` pieces at a time in the order it was added:
// a piece starts inside add() when fewer are running, else as soon as a running piece ends.
// Unlike runBatch, the queue never ends; idle() tells when it has nothing left to do.
class WorkQueue {
public:
    using Work = std::function<QCoro::Task<void>()>;

    // context names the work when a piece ends with an error; that is reported, and ends only
    // that piece.
    explicit WorkQueue(const char* context, int limit = parallelRequests);
    // Work not yet started is dropped; pieces already running go on to their end.
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void add(Work work);
    // Completes once no piece runs or waits. The queue outlives this wait.
    QCoro::Task<void> idle();

private:
    struct State;
    static void startWaiting(const std::shared_ptr<State>& state);
    static QCoro::Task<void> run(std::shared_ptr<State> state, Work work);

    // Shared with the running pieces, which may end after the queue is gone.
    std::shared_ptr<State> m_state;
};

} // namespace cordaway
