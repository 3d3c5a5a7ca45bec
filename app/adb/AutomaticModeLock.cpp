#include "AutomaticModeLock.h"

#include <QDir>
#include <QStandardPaths>

namespace cordaway {

QString AutomaticModeLock::defaultFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                             : runtime;
}

AutomaticModeLock::AutomaticModeLock(QString folder)
    : m_folder(std::move(folder)) {}

AutomaticModeLock::~AutomaticModeLock() = default;

// The default stale time stays: a live holder keeps its lock regardless, because Qt also holds
// an advisory lock on the file that a stale-lock removal must take first.
bool AutomaticModeLock::tryTake() {
    if (!m_file) {
        const QString folder = m_folder.isEmpty() ? defaultFolder() : m_folder;
        m_file = std::make_unique<QLockFile>(
            QDir(folder).filePath(QStringLiteral("cordaway-automatic-mode.lock")));
    }
    return m_file->isLocked() || m_file->tryLock(0);
}

void AutomaticModeLock::release() {
    if (m_file) {
        m_file->unlock();
    }
}

} // namespace cordaway
