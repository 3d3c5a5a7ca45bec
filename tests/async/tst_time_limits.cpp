// A time limit is a minimum: neither a deadline nor a wait between probes ends early. Qt's
// default coarse timers fire up to 5 % before their time.
#include "TaskRunner.h"

#include "async/Deadline.h"
#include "async/PreciseSleep.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;
using namespace std::chrono_literals;

// Measures that Deadline and preciseSleep last at least as long as asked, for limits from 20 to
// 1000 ms. The clock starts before the timer is created, and only the lower bound is checked, so a
// slow machine cannot fail the test.
class TimeLimitsTest : public QObject {
    Q_OBJECT
private slots:
    void limitsNeverEndEarly_data() {
        QTest::addColumn<bool>("deadline");
        QTest::addColumn<int>("limitMs");
        for (const int limit : {20, 100, 400, 1000}) {
            QTest::addRow("deadline %d ms", limit) << true << limit;
            QTest::addRow("sleep %d ms", limit) << false << limit;
        }
    }

    void limitsNeverEndEarly() {
        QFETCH(bool, deadline);
        QFETCH(int, limitMs);
        const std::chrono::milliseconds limit(limitMs);
        QElapsedTimer clock;
        clock.start();
        if (deadline) {
            QEventLoop loop;
            // The callback holds loop by reference; loop is declared first and so outlives the
            // deadline.
            const Deadline running(limit, [&loop] { loop.quit(); });
            loop.exec();
            QVERIFY(running.expired());
        } else {
            runTask(preciseSleep(limit));
        }
        // Compared in nanoseconds, so ending a fraction of a millisecond early still fails: 20 ms
        // needs 20,000,000 ns.
        QVERIFY2(clock.nsecsElapsed() >= std::chrono::nanoseconds(limit).count(),
                 qPrintable(QStringLiteral("ended after %1 ns").arg(clock.nsecsElapsed())));
    }
};

QTEST_GUILESS_MAIN(TimeLimitsTest)
#include "tst_time_limits.moc"
