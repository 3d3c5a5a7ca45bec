#include "WorkQueue.h"

#include "FireAndForget.h"
#include "Wakeup.h"

#include <deque>
#include <exception>
#include <utility>

namespace cordaway {

struct WorkQueue::State {
    State(const char* context, int limit)
        : context(context)
        , limit(limit) {}

    const char* context;
    int limit;
    int running = 0;
    std::deque<Work> waiting;
    // Notified whenever a piece ends.
    Wakeup ended;
};

WorkQueue::WorkQueue(const char* context, int limit)
    : m_state(std::make_shared<State>(context, limit)) {}

WorkQueue::~WorkQueue() {
    m_state->waiting.clear();
}

void WorkQueue::add(Work work) {
    m_state->waiting.push_back(std::move(work));
    startWaiting(m_state);
}

// A piece that ends before its first suspension ends inside this loop and starts the next one
// itself; the loop then finds the queue already drained as far as it may be.
void WorkQueue::startWaiting(const std::shared_ptr<State>& state) {
    while (state->running < state->limit && !state->waiting.empty()) {
        Work work = std::move(state->waiting.front());
        state->waiting.pop_front();
        ++state->running;
        fireAndForget(run(state, std::move(work)), state->context);
    }
}

QCoro::Task<void> WorkQueue::run(std::shared_ptr<State> state, Work work) {
    std::exception_ptr fault;
    try {
        co_await work();
    } catch (...) {
        fault = std::current_exception();
    }
    --state->running;
    startWaiting(state);
    state->ended.notify();
    if (fault) {
        std::rethrow_exception(fault);
    }
}

QCoro::Task<void> WorkQueue::idle() {
    const std::shared_ptr<State> state = m_state;
    while (state->running > 0 || !state->waiting.empty()) {
        co_await state->ended.next();
    }
}

} // namespace cordaway
