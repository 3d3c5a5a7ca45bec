#pragma once

#include "MethodChannelMessenger.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace cordaway {

// The host's settings channel and its one method.
inline const QString settingsChannel = QStringLiteral("com.kelvane.portquill/settings");
inline const QString sandboxHomeMethod = QStringLiteral("sandboxHome");

// The home directory the host gives the app (in the App Sandbox, the container's home); none
// when the host fails, does not know the method or answers something other than a text.
QCoro::Task<std::optional<QString>> requestSandboxHome(MethodChannelMessenger& messenger);

} // namespace cordaway
