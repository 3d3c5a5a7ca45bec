#include "AutomaticModeLock.h"

#include <QDir>
#include <QStandardPaths>

namespace cordaway {

QString AutomaticModeLock::defaultFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                             : runtime;
}

// The default stale time stays: a live holder keeps its lock regardless, because Qt also holds
// an advisory lock on the file that a stale-lock removal must take first.
AutomaticModeLock::AutomaticModeLock(const QString& folder)
    : m_file(QDir(folder).filePath(QStringLiteral("cordaway-automatic-mode.lock"))) {}

bool AutomaticModeLock::tryTake() {
    return m_file.isLocked() || m_file.tryLock(0);
}

void AutomaticModeLock::release() {
    m_file.unlock();
}

} // namespace cordaway
