// cordaway-screenshots FOLDER: saves PNGs of the main window's main states for review.
#include "ScreenFixture.h"

#include "DeviceListing.h"
#include "EventLoopDrain.h"

#include "adb/AdbIssue.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextStream>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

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
    const QList<Shot> shots = {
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
