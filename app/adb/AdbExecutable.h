#pragma once

#include <QString>

namespace cordaway {

// The adb the app runs, for its private server and for starting the standard server alike:
// the one beside the app's executable, as the app ships it; on Linux, where adb comes from a
// package or an Android SDK, else `adb` on PATH, then the platform-tools folder of
// $ANDROID_HOME and of $ANDROID_SDK_ROOT. When none exists, the path beside the executable,
// whose absence is then reported as a missing adb.
QString findAdbExecutable(const QString& appDirectory);

// Whether an executable file is at the path: what findAdbExecutable looks for.
bool isExecutableFile(const QString& path);

} // namespace cordaway
