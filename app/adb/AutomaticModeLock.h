#pragma once

#include <QLockFile>
#include <QString>

namespace cordaway {

// One automatic runner per user, whether a window's automatic mode or `cordaway-cli watch`: the
// runner holds a lock file in the user's runtime folder for as long as it runs. A lock whose
// process has gone (a crash, a kill) is stale and taken over.
class AutomaticModeLock {
public:
    // $XDG_RUNTIME_DIR, else Qt's runtime location.
    static QString defaultFolder();

    explicit AutomaticModeLock(const QString& folder = defaultFolder());

    // Takes the lock unless another runner holds it; true while this one holds it.
    bool tryTake();
    void release();
    bool isHeld() const { return m_file.isLocked(); }

private:
    QLockFile m_file;
};

} // namespace cordaway
