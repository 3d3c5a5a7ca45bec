// The automatic mode's switch on the real screen: a click and a screen reader's toggle act alike,
// it reads as a named, checkable control with its state, and its line counts what it did.
#include "DevicePageScreen.h"
#include "EventLoopDrain.h"
#include "ScreenFixture.h"

#include "adb/AutomaticModeLock.h"

#include <QAccessible>
#include <QTemporaryDir>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// The interface belongs to Qt's accessibility cache, so callers must not delete it.
QAccessibleInterface* readOut(QQuickItem* item) {
    return QAccessible::queryAccessibleInterface(item);
}

// The control's own action, as Orca and other screen readers send it.
void toggleAsAScreenReader(QQuickItem* item) {
    QAccessibleActionInterface* actions = readOut(item)->actionInterface();
    QVERIFY(actions);
    // doAction reports no result, so an action the control does not offer would otherwise show up
    // only later, as a switch that had not moved.
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
}

} // namespace

// Each test that needs a screen builds its own fixture, so switch state and recorded bridge calls
// do not carry over; the runtime folder is shared by them all.
class DevicePageAutomaticScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before the first test, so the lock is kept in a private folder and an automatic mode
    // running on the user's desktop cannot make these tests read as running elsewhere.
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit()); }

    void clickAndScreenReaderToggleAlike_data() {
        QTest::addColumn<bool>("byScreenReader");
        QTest::newRow("click") << false;
        QTest::newRow("screen reader's toggle") << true;
    }

    void clickAndScreenReaderToggleAlike() {
        QFETCH(bool, byScreenReader);
        ScreenFixture screen;
        // The empty listing matters: A1 is then a device that appears after the mode went on.
        screen.list(QString());
        QQuickItem* toggle = screen.find(QStringLiteral("automatic-switch"));
        QVERIFY(toggle);
        QAccessibleInterface* control = readOut(toggle);
        QCOMPARE(control->role(), QAccessible::CheckBox);
        QVERIFY(control->state().checkable);
        QCOMPARE(control->text(QAccessible::Name), screen.app->texts()->autoConnect());
        QVERIFY(!control->state().checked);
        QVERIFY(!screen.shows(QStringLiteral("action-automatic-summary")));

        const auto flip = [&] {
            if (byScreenReader) {
                toggleAsAScreenReader(toggle);
            } else {
                screen.click(toggle);
            }
            // click settles by itself, but the screen reader's path does not.
            screen.settle();
        };
        flip();
        QVERIFY(screen.app->page()->view().automaticOn);
        QVERIFY(readOut(toggle)->state().checked);
        QCOMPARE(screen.text(QStringLiteral("action-automatic-summary")),
                 screen.app->texts()->autoSummary(0, 0));

        // A device appearing now is switched and connected without a click.
        screen.poll(QStringLiteral("A1"));
        // The enable request stays pending until this answer, and the address given here is the
        // one the page must then connect to.
        screen.bridge.answerEnable(QStringLiteral("A1"), QStringLiteral("10.0.0.1:5555"));
        screen.settle();
        QCOMPARE(screen.bridge.connectCalls(), QStringList{"10.0.0.1:5555"});
        QCOMPARE(screen.text(QStringLiteral("action-automatic-summary")),
                 screen.app->texts()->autoSummary(1, 1));

        flip();
        QVERIFY(!screen.app->page()->view().automaticOn);
        QVERIFY(!readOut(toggle)->state().checked);
        screen.poll(QStringLiteral("A1 B2"));
        // The bridge's record still holds A1 from when the mode was on. B2 is new in this poll, so
        // its absence shows that the mode is off.
        QCOMPARE(screen.bridge.enabledSerials(), QStringList{"A1"});
    }

    // The page's state drives the switch too: restored on, it shows on.
    void switchFollowsThePage() {
        ScreenFixture screen;
        screen.list(QString());
        // Set on the page, not by a click, so the switch can show it only by following the page's
        // state.
        screen.app->page()->setAutomatic(true);
        screen.settle();
        QQuickItem* toggle = screen.find(QStringLiteral("automatic-switch"));
        QVERIFY(readOut(toggle)->state().checked);
        screen.app->page()->setAutomatic(false);
        screen.settle();
        QVERIFY(!readOut(toggle)->state().checked);
    }

    void saysWhenItRunsElsewhere() {
        AutomaticModeLock other;
        // Taken before the switch is clicked, so the page finds the lock held, as it would with
        // another runner.
        QVERIFY(other.tryTake());
        ScreenFixture screen;
        screen.list(QString());
        QQuickItem* toggle = screen.find(QStringLiteral("automatic-switch"));
        screen.click(toggle);
        screen.settle();
        const QString elsewhere = screen.app->texts()->autoConnectElsewhere();
        QCOMPARE(screen.text(QStringLiteral("automatic-elsewhere")), elsewhere);
        // The same sentence is the control's description, so a screen reader can tell why the mode
        // does nothing here.
        QCOMPARE(readOut(toggle)->text(QAccessible::Description), elsewhere);
        QVERIFY(!screen.shows(QStringLiteral("action-automatic-summary")));
        screen.poll(QStringLiteral("A1"));
        // A1 is new and the switch was clicked on, yet it is left alone while the other holder has
        // the lock.
        QCOMPARE(screen.bridge.enabledSerials(), QStringList());

        other.release();
        screen.poll(QStringLiteral("A1 B2"));
        QVERIFY(!screen.shows(QStringLiteral("automatic-elsewhere")));
        // The poll after the release takes the mode over without another click. A1 was already
        // listed while the lock was held elsewhere, so it does not count as new; B2 does.
        QCOMPARE(screen.bridge.enabledSerials(), QStringList{"B2"});
    }

private:
    // Lives as long as the test object and removes its folder when destroyed, after the last test
    // has run.
    QTemporaryDir m_runtime;
};

QTEST_MAIN(DevicePageAutomaticScreenTest)
#include "tst_device_page_automatic.moc"
