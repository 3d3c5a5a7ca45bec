#include "AdbExecutable.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace cordaway {

namespace {

const QString adbName = QStringLiteral("adb");

#ifdef Q_OS_LINUX
QString inSdk(const char* variable) {
    const QString root = qEnvironmentVariable(variable);
    return root.isEmpty() ? QString() : QDir(root).filePath(QStringLiteral("platform-tools/adb"));
}

QStringList installedCandidates() {
    return {QStandardPaths::findExecutable(adbName), inSdk("ANDROID_HOME"),
            inSdk("ANDROID_SDK_ROOT")};
}
#else
QStringList installedCandidates() {
    return {};
}
#endif

} // namespace

bool isExecutableFile(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

QString findAdbExecutable(const QString& appDirectory) {
    const QString beside = QDir(appDirectory).filePath(adbName);
    QStringList candidates{beside};
    candidates << installedCandidates();
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && isExecutableFile(candidate)) {
            return QFileInfo(candidate).absoluteFilePath();
        }
    }
    return beside;
}

} // namespace cordaway
