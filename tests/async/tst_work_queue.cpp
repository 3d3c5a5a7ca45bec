// Work that arrives over time runs at most four pieces at a time, in the order it came, each
// piece held open by the test until it settles it.
#include "EventLoopDrain.h"
#include "TaskRunner.h"

#include "async/FireAndForget.h"
#include "async/PendingEvent.h"
#include "async/WorkQueue.h"

#include <QTest>

#include <memory>
#include <stdexcept>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// The pieces of one test: each records that it started and then waits for its own event.
struct Pieces {
    // Ends what still runs, so no coroutine is left suspended (and leaked) when the test ends.
    ~Pieces() {
        for (PendingEvent& end : ends) {
            end.succeed();
        }
        drainEventLoop();
    }

    QList<int> started;
    QList<PendingEvent> ends;

    WorkQueue::Work piece(int number) {
        ends.append(PendingEvent{});
        return [this, number, end = ends.last()] { return run(this, number, end); };
    }

    static QCoro::Task<void> run(Pieces* pieces, int number, PendingEvent end) {
        pieces->started.append(number);
        const std::exception_ptr error = co_await end;
        if (error) {
            std::rethrow_exception(error);
        }
    }
};

QCoro::Task<void> awaitIdle(WorkQueue& queue, std::shared_ptr<bool> idle) {
    co_await queue.idle();
    *idle = true;
}

} // namespace

class WorkQueueTest : public QObject {
    Q_OBJECT
private slots:
    void runsFourAtATimeInTheOrderAdded() {
        Pieces pieces;
        WorkQueue queue("Test work");
        for (int number = 0; number < 6; ++number) {
            queue.add(pieces.piece(number));
        }
        QCOMPARE(pieces.started, (QList<int>{0, 1, 2, 3}));

        pieces.ends[2].succeed();
        drainEventLoop();
        QCOMPARE(pieces.started, (QList<int>{0, 1, 2, 3, 4}));
        // Work added later waits behind the work already waiting.
        queue.add(pieces.piece(6));
        pieces.ends[0].succeed();
        drainEventLoop();
        QCOMPARE(pieces.started, (QList<int>{0, 1, 2, 3, 4, 5}));
        pieces.ends[1].succeed();
        drainEventLoop();
        QCOMPARE(pieces.started, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    }

    void idleWaitsForEveryPiece() {
        Pieces pieces;
        WorkQueue queue("Test work");
        runTask(queue.idle());
        for (int number = 0; number < 5; ++number) {
            queue.add(pieces.piece(number));
        }
        const auto idle = std::make_shared<bool>(false);
        fireAndForget(awaitIdle(queue, idle), "Waiting for the queue");
        for (int number = 0; number < 4; ++number) {
            pieces.ends[number].succeed();
            drainEventLoop();
            QVERIFY(!*idle);
        }
        pieces.ends[4].succeed();
        drainEventLoop();
        QVERIFY(*idle);
    }

    // A fault is reported, ends only its own piece, and its place goes to the next one.
    void aFaultEndsOnlyItsPiece() {
        Pieces pieces;
        WorkQueue queue("Test work", 1);
        queue.add(pieces.piece(0));
        queue.add(pieces.piece(1));
        QTest::ignoreMessage(QtWarningMsg, "Test work failed unexpectedly: broken piece");
        pieces.ends[0].fail(std::make_exception_ptr(std::logic_error("broken piece")));
        drainEventLoop();
        QCOMPARE(pieces.started, (QList<int>{0, 1}));
    }

    void workNotStartedIsDroppedWithTheQueue() {
        Pieces pieces;
        {
            WorkQueue queue("Test work", 1);
            queue.add(pieces.piece(0));
            queue.add(pieces.piece(1));
        }
        pieces.ends[0].succeed();
        drainEventLoop();
        QCOMPARE(pieces.started, QList<int>{0});
    }
};

QTEST_GUILESS_MAIN(WorkQueueTest)
#include "tst_work_queue.moc"
