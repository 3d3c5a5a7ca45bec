#pragma once

#include <QCoroTask>
#include <QtGlobal>

#include <functional>

namespace cordaway {

// How many devices are worked on at the same time.
inline constexpr int parallelRequests = 4;

// Work on the items of a batch, min(count, parallelRequests) at a time: that many workers start
// together, and each takes the next item as soon as its previous one is done.
struct BatchWork {
    // The work on the item at this index of the batch.
    std::function<QCoro::Task<void>(qsizetype index)> item;
    // Asked before each item; false ends the workers (their owner went away).
    std::function<bool()> goOn = [] { return true; };
    // Names the work when a fault is reported.
    const char* context = "Batch";
};

// Completes when every worker has ended. An error other than an expected one ends only the
// worker that met it; the others go on, and the first such error is rethrown at the end (later
// ones are reported, so none is lost).
QCoro::Task<void> runBatch(qsizetype count, BatchWork work);

} // namespace cordaway
