#pragma once

#include "ScriptedBridge.h"
#include "ScriptedUrlOpener.h"

#include "platform/DesktopAppearance.h"
#include "shell/AdbApp.h"

#include <QDBusConnection>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QString>

#include <memory>

namespace cordaway::testing {

// The real root screen in an offscreen window, over a real device page driven by a scripted
// bridge, in the given system language.
class ScreenFixture {
public:
    explicit ScreenFixture(const QString& systemLanguage = QStringLiteral("en"),
                           QSize size = {960, 640});
    ~ScreenFixture();

    // Answers the poll in flight with the devices of the listing, as devicesFrom reads it.
    void list(const QString& listing, bool permissionIssue = false);
    // One more poll, as Retry starts it.
    void poll(const QString& listing);
    void resize(QSize size);
    // Runs the event loop until nothing is left and the window has laid its items out: layouts
    // place their items when the window next draws, on a timer that a drain does not wait for.
    void settle();
    void setDark(bool dark);

    QQuickItem* root() const;
    // The visible item of that objectName (the one inside the card of the serial, when given).
    QQuickItem* find(const QString& objectName, const QString& serial = {}) const;
    QList<QQuickItem*> findAll(const QString& objectName) const;
    // The visible item of that objectName inside the help card of that objectName.
    QQuickItem* cardItem(const QString& cardName, const QString& objectName) const;
    bool shows(const QString& objectName, const QString& serial = {}) const;
    QString text(const QString& objectName, const QString& serial = {}) const;
    void click(QQuickItem* item);
    QImage grab();
    // Opens the QR dialog of a help card and waits until its opening animation has ended.
    QQuickItem* openScanDialog(const QString& cardName);

    // First: the look must be chosen before any window exists.
    const bool lookChosen;
    ScriptedBridge bridge;
    std::unique_ptr<AdbApp> app;
    ScriptedUrlOpener urlOpener;
    // No desktop bus: the screens follow the offscreen palette, light, until a test picks.
    DesktopAppearance appearance{QDBusConnection(QStringLiteral("no desktop bus"))};
    QQuickView view;
};

// Saves a language choice nowhere.
QCoro::Task<void> nothingSaved(std::optional<QString> languageTag);

// A card's serial label carries a left-to-right mark before the serial.
QString shownSerial(const QString& serial);

} // namespace cordaway::testing
