// Connecting the user's standard adb server to switched devices over Wi-Fi.
#include "BundledAdb.h"

#include <QFileInfo>
#include <QProcess>

namespace cordaway {

QCoro::Task<std::optional<ConnectIssue>> BundledAdb::connectWireless(QString address) {
    co_return co_await m_wireless.connect(address);
}

QCoro::Task<void> BundledAdb::disconnectWireless(QString address) {
    co_await m_wireless.disconnect(address);
}

QCoro::Task<QList<WirelessDevice>> BundledAdb::wirelessDevices() {
    co_return co_await m_wireless.devices();
}

// As `adb start-server` does it: a daemon in the user's own environment, detached from this
// process, so it keeps the connections after the app has ended. It is never stopped here.
WirelessConnector::Launch BundledAdb::launchStandardServer() const {
    if (!QFileInfo(m_executable).isFile()) {
        return WirelessConnector::Launch::missingAdb;
    }
    QProcess launcher;
    launcher.setProgram(m_executable);
    launcher.setArguments(
        {QStringLiteral("-P"), QString::number(m_sharedPort), QStringLiteral("start-server")});
    launcher.setStandardInputFile(QProcess::nullDevice());
    launcher.setStandardOutputFile(QProcess::nullDevice());
    launcher.setStandardErrorFile(QProcess::nullDevice());
    return launcher.startDetached() ? WirelessConnector::Launch::started
                                    : WirelessConnector::Launch::failed;
}

} // namespace cordaway
