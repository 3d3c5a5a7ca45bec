// Dark or light, from the desktop portal's colour-scheme preference on a private session bus,
// or from the palette where the desktop states none.
#include "FakeSettingsPortal.h"

#include "EventLoopDrain.h"

#include "platform/DesktopAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QPalette>
#include <QTest>

#include <memory>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

using Version = FakeSettingsPortal::Version;

// A light text colour on a dark window colour; the other colours keep their defaults.
QPalette darkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x24));
    palette.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    return palette;
}

// Counts the SettingChanged signals this process receives on the session bus, from any peer:
// once it has seen one, the appearance has been handed it too.
class SignalCounter : public QObject {
    Q_OBJECT
public:
    SignalCounter() {
        // The empty service name matches any sender, so signals from the fake's second connection
        // are counted too. Taking the whole QDBusMessage lets the slot receive the signal whatever
        // its arguments are.
        QDBusConnection::sessionBus().connect(
            QString(), QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"),
            this, SLOT(received(QDBusMessage)));
    }
    int count = 0;

private slots:
    void received(const QDBusMessage&) { ++count; }
};

// How the portal is played: absent, or answering ReadOne (or only Read) with the value given.
enum class Portal { absent, current, readOnly };
// Which change the portal sends while the app runs.
enum class Change { none, fromPortal, fromAnotherPeer };

} // namespace

// Both enums are used as column types in the test table, which needs them declared as metatypes.
Q_DECLARE_METATYPE(Portal)
Q_DECLARE_METATYPE(Change)

class DesktopAppearanceTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each table row. The palette belongs to the whole application, so a dark one set
    // by one row would otherwise carry over into the next.
    void init() { QGuiApplication::setPalette(QPalette()); }

    void followsTheDesktop_data() {
        QTest::addColumn<Portal>("portal");
        QTest::addColumn<QVariant>("answer"); // invalid: the portal has no such setting
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("changedKey");
        QTest::addColumn<QVariant>("changedValue");
        QTest::addColumn<bool>("darkPalette");
        QTest::addColumn<bool>("dark");

        const QString key = QStringLiteral("color-scheme");
        const QVariant none;
        // The value must be an unsigned integer: the signed row below shows that an int of 1 does
        // not count as prefer dark.
        const auto scheme = [](uint value) { return QVariant(value); };
        QTest::newRow("prefer dark")
            << Portal::current << scheme(1) << Change::none << key << none << false << true;
        // The palette says dark and the portal says 2, so the expected false shows that a stated
        // preference beats the palette.
        QTest::newRow("prefer light over a dark palette")
            << Portal::current << scheme(2) << Change::none << key << none << true << false;
        QTest::newRow("no preference, light palette")
            << Portal::current << scheme(0) << Change::none << key << none << false << false;
        // With 0 the palette decides: this row and the one above differ only in the palette, and
        // so does the result.
        QTest::newRow("no preference, dark palette")
            << Portal::current << scheme(0) << Change::none << key << none << true << true;
        QTest::newRow("an unknown value is no preference")
            << Portal::current << scheme(7) << Change::none << key << none << true << true;
        // The invalid answer makes the fake reply with its NotFound error, and the palette
        // decides.
        QTest::newRow("setting not found, dark palette")
            << Portal::current << none << Change::none << key << none << true << true;
        QTest::newRow("no portal, dark palette")
            << Portal::absent << none << Change::none << key << none << true << true;
        QTest::newRow("no portal, light palette")
            << Portal::absent << none << Change::none << key << none << false << false;
        // ReadOne is refused, so the value can only come through Read, inside its extra variant.
        // The palette is light, so true proves that the 1 was unwrapped.
        QTest::newRow("an older portal's Read, prefer dark")
            << Portal::readOnly << scheme(1) << Change::none << key << none << false << true;
        // A text "1" must not be converted to the number 1: with a light palette that would give
        // dark instead of the expected false.
        QTest::newRow("malformed reply: text") << Portal::current << QVariant(QStringLiteral("1"))
                                               << Change::none << key << none << false << false;
        QTest::newRow("malformed reply: signed")
            << Portal::current << QVariant(int(1)) << Change::none << key << none << false << false;

        QTest::newRow("changed to dark while running")
            << Portal::current << scheme(2) << Change::fromPortal << key << scheme(1) << false
            << true;
        // From 1 to 0 the preference is withdrawn, and the light palette takes over.
        QTest::newRow("changed to no preference while running")
            << Portal::current << scheme(1) << Change::fromPortal << key << scheme(0) << false
            << false;
        // The earlier preference of 1 stays in force, so the result is still dark rather than the
        // palette's light.
        QTest::newRow("malformed change is ignored")
            << Portal::current << scheme(1) << Change::fromPortal << key
            << QVariant(QStringLiteral("light")) << false << true;
        // The value 2 would mean light under the right key, so staying dark shows that the key is
        // checked.
        QTest::newRow("another key's change is ignored")
            << Portal::current << scheme(1) << Change::fromPortal << QStringLiteral("accent-color")
            << scheme(2) << false << true;
        // Key and value would be accepted from the portal; only the sending connection differs.
        QTest::newRow("another peer's change is ignored")
            << Portal::current << scheme(1) << Change::fromAnotherPeer << key << scheme(2) << false
            << true;
    }

    void followsTheDesktop() {
        QFETCH(Portal, portal);
        QFETCH(QVariant, answer);
        QFETCH(Change, change);
        QFETCH(QString, changedKey);
        QFETCH(QVariant, changedValue);
        QFETCH(bool, darkPalette);
        QFETCH(bool, dark);

        if (darkPalette) {
            // The leading colons are needed because the fetched bool of the same name hides the
            // function.
            QGuiApplication::setPalette(::darkPalette());
        }
        // Declared before the appearance, so the portal is on the bus first and outlives it.
        std::unique_ptr<FakeSettingsPortal> fake;
        if (portal != Portal::absent) {
            fake = std::make_unique<FakeSettingsPortal>(
                answer, portal == Portal::readOnly ? Version::readOnly : Version::readOne);
            QVERIFY(fake->isRegistered());
        }
        DesktopAppearance appearance(QDBusConnection::sessionBus());
        // The fake lives on this thread, so the wait has to run the event loop for it to answer.
        // Waiting here also keeps the first answer from arriving after a change sent below.
        QTRY_VERIFY(appearance.hasDesktopAnswered());

        if (change != Change::none) {
            // The counter has to be listening before the change is sent, or it would miss the
            // signal and the wait would time out.
            const SignalCounter seen;
            if (change == Change::fromPortal) {
                fake->change(changedKey, changedValue);
            } else {
                // The changed key is not passed on, as the fake always uses color-scheme for this
                // sender.
                fake->changeFromAnotherPeer(changedValue);
            }
            QTRY_COMPARE(seen.count, 1);
            // A change that is ignored leaves no new state to wait for, so delivery has to be
            // finished before the result is compared.
            drainEventLoop();
        }
        QCOMPARE(appearance.isDark(), dark);
    }

    // No portal is started, so the palette alone decides. The checks after each setPalette do not
    // wait, so isDark must already be right when that call returns.
    void followsThePaletteWithoutPreference() {
        DesktopAppearance appearance(QDBusConnection::sessionBus());
        QTRY_VERIFY(appearance.hasDesktopAnswered());
        QVERIFY(!appearance.isDark());
        QGuiApplication::setPalette(darkPalette());
        QVERIFY(appearance.isDark());
        QGuiApplication::setPalette(QPalette());
        QVERIFY(!appearance.isDark());
    }

    // The answer of a bus that is not there comes at once, so the wait is not spent.
    void noBusAnswersAtOnce() {
        QGuiApplication::setPalette(darkPalette());
        // No connection was ever opened under this name, so Qt gives back one that is not
        // connected.
        DesktopAppearance appearance{QDBusConnection(QStringLiteral("not connected"))};
        // A plain QVERIFY runs no event loop, so the answer must be there as soon as the
        // constructor returns.
        QVERIFY(appearance.hasDesktopAnswered());
        QVERIFY(appearance.isDark());
    }
};

// The palette calls need a GUI application object, which the guiless variant would not create.
QTEST_MAIN(DesktopAppearanceTest)
#include "tst_desktop_appearance.moc"
