#pragma once

#include <QCoroTask>
#include <QtGlobal>

#include <functional>

namespace cordaway {

class WorkQueue;

// How many devices are worked on at the same time.
inline constexpr int parallelRequests = 4;

// Work on the items of a batch, min(count, parallelRequests) at a time: that many start
// together, and the next item starts as soon as one is done.
struct BatchWork {
    // The work on the item at this index of the batch.
    std::function<QCoro::Task<void>(qsizetype index)> item;
    // Asked before each item; false skips it (its owner went away).
    std::function<bool()> goOn = [] { return true; };
    // Names the work when a fault is reported.
    const char* context = "Batch";
};

// Completes when every item has ended. An error other than an expected one ends only the item
// that met it; the others go on, and the first such error is rethrown at the end (later ones are
// reported, so none is lost).
QCoro::Task<void> runBatch(qsizetype count, BatchWork work);

// The same through a queue that other work shares, so that the queue's limit holds for the batch
// and that work together. The items join the queue in order, behind what waits there already.
// An item the queue drops unstarted (the queue went away) counts as ended.
QCoro::Task<void> runBatch(WorkQueue& queue, qsizetype count, BatchWork work);

} // namespace cordaway
