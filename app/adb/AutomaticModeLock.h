#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace cordaway {

// One automatic runner per user, whether a window's automatic mode or `cordaway-cli watch`: the
// runner holds a lock file in the user's runtime folder for as long as it runs. A lock whose
// process has gone (a crash, a kill) is stale and taken over.
class AutomaticModeLock {
public:
    // $XDG_RUNTIME_DIR, else Qt's runtime location.
    static QString defaultFolder();

    // No folder: the default one, looked up at the first try, so that a window that never turns
    // the mode on never asks for it.
    explicit AutomaticModeLock(QString folder = {});
    ~AutomaticModeLock();
    AutomaticModeLock(const AutomaticModeLock&) = delete;
    AutomaticModeLock& operator=(const AutomaticModeLock&) = delete;

    // Takes the lock unless another runner holds it; true while this one holds it.
    bool tryTake();
    void release();
    bool isHeld() const { return m_file && m_file->isLocked(); }

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_file;
};

} // namespace cordaway
