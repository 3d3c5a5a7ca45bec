#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cordaway {

// What the device page shows besides its cards, derived from the page state in one piece. The
// screen binds to its members through the page's one view property, so a value is written here
// once and its change signal is the page's.
struct DevicePageView {
    Q_GADGET
    QML_VALUE_TYPE(devicePageView)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool busy MEMBER busy CONSTANT)
    Q_PROPERTY(bool pollFailed READ pollFailed CONSTANT)
    Q_PROPERTY(bool retrying MEMBER retrying CONSTANT)
    Q_PROPERTY(QString failureIssue MEMBER failureIssue CONSTANT)
    Q_PROPERTY(bool failureVisible READ failureVisible CONSTANT)
    Q_PROPERTY(bool placeholderVisible MEMBER placeholderVisible CONSTANT)
    Q_PROPERTY(int selectableCount MEMBER selectableCount CONSTANT)
    Q_PROPERTY(int selectedCount MEMBER selectedCount CONSTANT)
    Q_PROPERTY(bool allSelected MEMBER allSelected CONSTANT)
    Q_PROPERTY(bool selectAllVisible MEMBER selectAllVisible CONSTANT)
    Q_PROPERTY(bool selectionEditable MEMBER selectionEditable CONSTANT)
    Q_PROPERTY(bool canEnable MEMBER canEnable CONSTANT)
    Q_PROPERTY(bool retryFailedVisible MEMBER retryFailedVisible CONSTANT)
    Q_PROPERTY(bool retryFailedEnabled MEMBER retryFailedEnabled CONSTANT)
    Q_PROPERTY(bool statusVisible MEMBER statusVisible CONSTANT)
    Q_PROPERTY(int doneCount MEMBER doneCount CONSTANT)
    Q_PROPERTY(int batchTotal MEMBER batchTotal CONSTANT)
    Q_PROPERTY(bool summaryVisible MEMBER summaryVisible CONSTANT)
    Q_PROPERTY(int summaryEnabledCount MEMBER summaryEnabledCount CONSTANT)
    Q_PROPERTY(int summaryTotal MEMBER summaryTotal CONSTANT)
    Q_PROPERTY(bool connectionSummaryVisible MEMBER connectionSummaryVisible CONSTANT)
    Q_PROPERTY(int summaryConnectedCount MEMBER summaryConnectedCount CONSTANT)
    Q_PROPERTY(bool disconnectAllVisible MEMBER disconnectAllVisible CONSTANT)
    Q_PROPERTY(bool automaticOn MEMBER automaticOn CONSTANT)
    Q_PROPERTY(bool automaticElsewhere MEMBER automaticElsewhere CONSTANT)
    Q_PROPERTY(bool automaticSummaryVisible MEMBER automaticSummaryVisible CONSTANT)
    Q_PROPERTY(int automaticSwitchedCount MEMBER automaticSwitchedCount CONSTANT)
    Q_PROPERTY(int automaticConnectedCount MEMBER automaticConnectedCount CONSTANT)

public:
    // Polling has stopped on a failure; Retry asks again.
    bool pollFailed() const { return !pollIssue.isEmpty(); }
    bool failureVisible() const { return !failureIssue.isEmpty(); }

    bool loading = true;
    bool busy = false;
    // A poll the user asked for again is under way; it may take long when adb does not answer.
    bool retrying = false;
    // The catalogue key of the issue that stopped polling; empty while polling works.
    QString pollIssue;
    // The catalogue key of the failure card's message; empty when there is no card.
    QString failureIssue;
    bool placeholderVisible = true;
    int selectableCount = 0;
    int selectedCount = 0;
    // Attached, ready devices whose latest attempt failed: what Retry failed attempts requeues.
    int failedCount = 0;
    // Switched devices whose connect failed, attached or not: what Retry connects again.
    int connectFailedCount = 0;
    bool allSelected = false;
    bool selectAllVisible = false;
    bool selectionEditable = true;
    bool canEnable = false;
    bool retryFailedVisible = false;
    bool retryFailedEnabled = true;
    bool statusVisible = false;
    int doneCount = 0;
    int batchTotal = 0;
    bool summaryVisible = false;
    int summaryEnabledCount = 0;
    int summaryTotal = 0;
    // The second summary line: how many of the summary's enabled devices are connected over
    // Wi-Fi now, following the connects (and Retry's) as they end.
    bool connectionSummaryVisible = false;
    int summaryConnectedCount = 0;
    // Two or more devices are connected over Wi-Fi, in USB cards and the Wi-Fi section together.
    bool disconnectAllVisible = false;
    // The automatic mode's switch is on: the user wants it, whether it runs here or waits.
    bool automaticOn = false;
    // It waits, because another window or `cordaway-cli watch` runs it.
    bool automaticElsewhere = false;
    // The third summary line: what the mode did since it was turned on, while it runs here.
    bool automaticSummaryVisible = false;
    int automaticSwitchedCount = 0;
    int automaticConnectedCount = 0;

    bool operator==(const DevicePageView&) const = default;
};

} // namespace cordaway
