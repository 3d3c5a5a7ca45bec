// cordaway-screenshots FOLDER: saves PNGs of the main window's main states for review.
#include "ScreenFixture.h"

#include "DeviceListing.h"
#include "EventLoopDrain.h"

#include "adb/AdbIssue.h"
#include "adb/AutomaticModeLock.h"

#include <QApplication>
#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// What the Wi-Fi devices section shows; the picture is scrolled to it unless none.
enum class WifiScene {
    none,
    // Connected, offline, unauthorized, remembered and not connected, a failed connect, and an
    // address field that refused its entry.
    states,
    twenty,
};

// What the automatic mode's switch shows.
enum class AutomaticScene {
    off,
    // On, having switched and connected a device that appeared after the batch.
    on,
    // On, while another runner holds the lock.
    elsewhere,
};

struct Shot {
    QString name;
    QString language;
    bool dark;
    QSize size;
    QString listing;
    // How connecting the enabled device over Wi-Fi ends; connected when none is given.
    std::optional<ConnectIssue> connectIssue = {};
    // Whether the address copied message shows.
    bool copied = false;
    // Whether the second device switches too, and is connected, instead of being refused.
    bool secondEnabled = false;
    WifiScene wifi = WifiScene::none;
    // The item the picture scrolls to, with a Wi-Fi scene.
    QString scrolledTo = QStringLiteral("wifi-heading");
    // Whether the next listing fails while the list is scrolled to its end.
    bool listingFails = false;
    // The serial of the card that the keyboard is on, if any.
    QString focusedCard = {};
    AutomaticScene automatic = AutomaticScene::off;
};

// A finished batch of two: one device enabled with its address and connected to (or not), one
// refused, or with secondEnabled, enabled and connected.
void enableTwo(ScreenFixture& screen, std::optional<ConnectIssue> connectIssue,
               bool secondEnabled) {
    screen.bridge.holdConnects = true;
    screen.app->page()->setSelected(keyOf(QStringLiteral("R58M41")), true);
    screen.app->page()->setSelected(keyOf(QStringLiteral("HT7A1B")), true);
    screen.app->page()->enableSelected();
    drainEventLoop();
    screen.bridge.answerEnable(QStringLiteral("R58M41"), QStringLiteral("192.168.1.23:5555"));
    if (secondEnabled) {
        screen.bridge.answerEnable(QStringLiteral("HT7A1B"), QStringLiteral("192.168.1.24:5555"));
    } else {
        screen.bridge.failEnable(QStringLiteral("HT7A1B"), AdbIssue::rejected);
    }
    drainEventLoop();
    screen.bridge.answerConnect(QStringLiteral("192.168.1.23:5555"), connectIssue);
    if (secondEnabled) {
        screen.bridge.answerConnect(QStringLiteral("192.168.1.24:5555"));
    }
    drainEventLoop();
}

// Answers the standard server's listing in flight, then waits for the next tick's.
void answerWifiListing(ScreenFixture& screen, const QList<WirelessDevice>& listed) {
    const int calls = screen.bridge.wirelessListingCalls();
    screen.bridge.answerWirelessDevices(listed);
    drainEventLoop();
    if (!QTest::qWaitFor([&] { return screen.bridge.wirelessListingCalls() > calls; }, 3000)) {
        qFatal("The page asked the standard server no more");
    }
}

void showWifi(ScreenFixture& screen, WifiScene scene) {
    WirelessSection& wifi = *screen.app->page()->wifi();
    const auto at = [](int host) { return QStringLiteral("192.168.1.%1:5555").arg(host); };
    // The two switched devices stay connected; their USB cards show them.
    const QList<WirelessDevice> switched = {{at(23), UsbState::ready, "Pixel 7"},
                                            {at(24), UsbState::ready, "Galaxy A54"}};
    if (scene == WifiScene::twenty) {
        QList<WirelessDevice> listed;
        const QStringList models = {"Pixel 8", "Galaxy S23", "moto g84", "Nokia G42",
                                    "Xperia 10 V"};
        for (int index = 0; index < 20; ++index) {
            listed.append({at(101 + index), UsbState::ready, models.at(index % models.size())});
        }
        answerWifiListing(screen, switched + listed);
        return;
    }
    const WirelessDevice tablet{at(32), UsbState::ready, "Galaxy Tab S9"};
    const WirelessDevice older{at(35), UsbState::ready, "Pixel 6a"};
    const QList<WirelessDevice> staying = {{at(31), UsbState::ready, "Pixel 8"},
                                           {at(33), UsbState::offline, "moto g84"},
                                           {at(34), UsbState::unauthorized}};
    answerWifiListing(screen, switched + staying + QList<WirelessDevice>{tablet, older});
    // Both leave the network: remembered, not connected; one is tried again and not reached.
    answerWifiListing(screen, switched + staying);
    wifi.disconnectDevice(at(31));
    wifi.connectDevice(older.address);
    drainEventLoop();
    screen.bridge.answerConnect(older.address, ConnectIssue::unreachable);
    QQuickItem* field = screen.find(QStringLiteral("wifi-address-field"));
    field->setProperty("text", QStringLiteral("192.168.1."));
    wifi.connectAddress(QStringLiteral("192.168.1."));
    drainEventLoop();
}

void showAutomatic(ScreenFixture& screen, AutomaticScene scene, const QString& listing) {
    if (scene == AutomaticScene::off) {
        return;
    }
    // Held by "another runner" for as long as the picture is taken.
    static AutomaticModeLock other;
    if (scene == AutomaticScene::elsewhere) {
        other.tryTake();
    } else {
        other.release();
    }
    screen.app->page()->setAutomatic(true);
    screen.list(listing + QStringLiteral(" 9B1C7E=Pixel_8"));
    if (scene == AutomaticScene::on) {
        screen.bridge.answerEnable(QStringLiteral("9B1C7E"), QStringLiteral("192.168.1.25:5555"));
        drainEventLoop();
        screen.bridge.answerConnect(QStringLiteral("192.168.1.25:5555"));
    }
    screen.settle();
}

// Scrolls the column that holds the item so that the item is at its top, as far as it goes.
void scrollTo(ScreenFixture& screen, QQuickItem* item) {
    screen.settle();
    for (QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (parent->inherits("QQuickFlickable")) {
            QQuickItem* content = parent->property("contentItem").value<QQuickItem*>();
            const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
            const qreal end = parent->property("contentHeight").toReal() - parent->height();
            parent->setProperty("contentY", std::max(0.0, std::min(top - 8, end)));
            return;
        }
    }
}

bool save(ScreenFixture& screen, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    // Material controls animate their changes (a check box clearing, a ripple); the picture is
    // of the state they settle in.
    QTest::qWait(400);
    if (!screen.grab().save(path)) {
        QTextStream(stderr) << "cordaway-screenshots: could not write " << path << '\n';
        return false;
    }
    QTextStream(stdout) << path << '\n';
    return true;
}

bool takeShot(const Shot& shot, const QDir& folder) {
    ScreenFixture screen(shot.language, shot.size);
    screen.setDark(shot.dark);
    if (shot.listing.isEmpty()) {
        return save(screen, folder, shot.name);
    }
    screen.list(shot.listing);
    enableTwo(screen, shot.connectIssue, shot.secondEnabled);
    showAutomatic(screen, shot.automatic, shot.listing);
    if (shot.wifi != WifiScene::none) {
        showWifi(screen, shot.wifi);
        scrollTo(screen, screen.find(shot.scrolledTo));
    }
    if (shot.listingFails) {
        scrollTo(screen, screen.find(QStringLiteral("wifi-heading")));
        screen.app->page()->retry();
        screen.bridge.failInventory(AdbIssue::timedOut);
        screen.settle();
    }
    if (!shot.focusedCard.isEmpty()) {
        // Laid out first, as the user sees it before pressing a key.
        screen.settle();
        screen.find(QStringLiteral("device-card-") + shot.focusedCard)
            ->forceActiveFocus(Qt::TabFocusReason);
    }
    if (shot.copied) {
        QMetaObject::invokeMethod(screen.root(), "showMessage",
                                  Q_ARG(QString, screen.app->texts()->addressCopied()));
    }
    return save(screen, folder, shot.name);
}

bool takeQrShot(const QDir& folder) {
    ScreenFixture screen(QStringLiteral("en"), {960, 640});
    screen.setDark(false);
    screen.list(QString());
    if (!screen.openScanDialog(QStringLiteral("guide-card"))) {
        QTextStream(stderr) << "cordaway-screenshots: the QR dialog did not open\n";
        return false;
    }
    return save(screen, folder, QStringLiteral("qr-dialog"));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The automatic mode's lock, away from the user's own runtime folder.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (argc != 2) {
        QTextStream(stderr) << "usage: cordaway-screenshots FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cordaway-screenshots: cannot create " << folder.path() << '\n';
        return 1;
    }
    const QString devices = QStringLiteral("R58M41=Pixel_7 HT7A1B=Galaxy_A54 ZY22? 0123~");
    QList<Shot> shots = {
        {QStringLiteral("starting-light-en-wide"), QStringLiteral("en"), false, {960, 640}, {}},
        {QStringLiteral("devices-light-en-wide"), QStringLiteral("en"), false, {960, 640}, devices},
        {QStringLiteral("devices-dark-en-wide"), QStringLiteral("en"), true, {960, 640}, devices},
        {QStringLiteral("devices-light-ar-wide"), QStringLiteral("ar"), false, {960, 640}, devices},
        {QStringLiteral("devices-dark-ar-middle"), QStringLiteral("ar"), true, {700, 640}, devices},
        {QStringLiteral("devices-light-en-middle"),
         QStringLiteral("en"),
         false,
         {700, 640},
         devices},
        {QStringLiteral("devices-light-en-compact"),
         QStringLiteral("en"),
         false,
         {360, 400},
         devices},
        {QStringLiteral("not-connected-light-en-wide"),
         QStringLiteral("en"),
         false,
         {960, 640},
         devices,
         ConnectIssue::unreachable},
        {QStringLiteral("not-connected-dark-he-compact"),
         QStringLiteral("he"),
         true,
         {360, 400},
         devices,
         ConnectIssue::unauthorized},
        {QStringLiteral("some-connects-failed-light-en-wide"),
         QStringLiteral("en"),
         false,
         {960, 640},
         devices,
         ConnectIssue::unreachable,
         false,
         true},
        {QStringLiteral("some-connects-failed-dark-ar-compact"),
         QStringLiteral("ar"),
         true,
         {360, 400},
         devices,
         ConnectIssue::unreachable,
         false,
         true},
        {QStringLiteral("some-connects-failed-light-ar-middle"),
         QStringLiteral("ar"),
         false,
         {700, 640},
         devices,
         ConnectIssue::unauthorized,
         false,
         true},
        {QStringLiteral("copied-light-en-wide"),
         QStringLiteral("en"),
         false,
         {960, 640},
         devices,
         {},
         true},
        {QStringLiteral("copied-dark-ar-compact"),
         QStringLiteral("ar"),
         true,
         {360, 400},
         devices,
         {},
         true},
    };
    for (const auto& [look, dark] : {std::pair{"light", false}, std::pair{"dark", true}}) {
        for (const char* language : {"en", "ar"}) {
            for (const auto& [arrangement, size] :
                 {std::pair{"wide", QSize(960, 640)}, std::pair{"compact", QSize(360, 480)}}) {
                const QString suffix = QStringLiteral("%1-%2-%3").arg(look, language, arrangement);
                const QString name = QString::fromLatin1(language);
                shots.append({QStringLiteral("wifi-") + suffix, name, dark, size, devices,
                              std::nullopt, false, true, WifiScene::states});
                shots.append({QStringLiteral("wifi-cards-") + suffix, name, dark, size, devices,
                              std::nullopt, false, true, WifiScene::states,
                              QStringLiteral("wifi-card-192.168.1.32:5555")});
                shots.append({QStringLiteral("wifi-twenty-") + suffix, name, dark, size, devices,
                              std::nullopt, false, true, WifiScene::twenty});
            }
        }
    }
    const QString longSerial = QStringLiteral(
        "R5CT1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMN=Galaxy_Tab_"
        "S9_Ultra_5G_Enterprise_Edition_With_Keyboard_Cover_XL ");
    for (const auto& [look, dark] : {std::pair{"light", false}, std::pair{"dark", true}}) {
        for (const char* language : {"en", "de", "ar"}) {
            shots.append({QStringLiteral("long-serial-%1-%2-360").arg(look, language),
                          QString::fromLatin1(language), dark, QSize(360, 480),
                          longSerial + devices});
        }
    }
    for (const auto& [name, language, dark, size] :
         {std::tuple{"listing-failed-light-en-middle", "en", false, QSize(560, 520)},
          std::tuple{"listing-failed-dark-ar-compact", "ar", true, QSize(360, 400)}}) {
        Shot shot{QString::fromLatin1(name), QString::fromLatin1(language), dark, size, devices};
        shot.listingFails = true;
        shots.append(shot);
    }
    for (const auto& [name, language, dark, size] :
         {std::tuple{"focused-card-light-en-wide", "en", false, QSize(960, 640)},
          std::tuple{"focused-card-dark-en-compact", "en", true, QSize(360, 480)},
          std::tuple{"focused-card-light-ar-compact", "ar", false, QSize(360, 480)},
          std::tuple{"focused-card-dark-ar-wide", "ar", true, QSize(960, 640)}}) {
        Shot shot{QString::fromLatin1(name), QString::fromLatin1(language), dark, size, devices};
        shot.focusedCard = QStringLiteral("HT7A1B");
        shots.append(shot);
    }
    for (const auto& [look, dark] : {std::pair{"light", false}, std::pair{"dark", true}}) {
        for (const char* language : {"en", "ar"}) {
            for (const auto& [arrangement, size] :
                 {std::pair{"wide", QSize(960, 640)}, std::pair{"compact", QSize(360, 480)}}) {
                for (const auto& [scene, automatic] :
                     {std::pair{"on", AutomaticScene::on},
                      std::pair{"elsewhere", AutomaticScene::elsewhere}}) {
                    Shot shot{QStringLiteral("automatic-%1-%2-%3-%4")
                                  .arg(scene, look, language, arrangement),
                              QString::fromLatin1(language), dark, size, devices};
                    shot.automatic = automatic;
                    shots.append(shot);
                }
            }
        }
    }
    bool allSaved = true;
    // A sample of scripts, to check that no text is clipped in either arrangement.
    QList<Shot> scripts;
    for (const char* language : {"he", "fa", "km", "my", "ka", "ta", "ja", "de", "fr"}) {
        const QString name = QString::fromLatin1(language);
        scripts.append(
            {QStringLiteral("script-%1-wide").arg(name), name, false, {960, 640}, devices});
        scripts.append(
            {QStringLiteral("script-%1-compact").arg(name), name, false, {360, 400}, devices});
    }
    for (const Shot& shot : shots + scripts) {
        allSaved = takeShot(shot, folder) && allSaved;
    }
    allSaved = takeQrShot(folder) && allSaved;
    return allSaved ? 0 : 1;
}
