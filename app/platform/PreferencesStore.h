#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace cordaway {

// A store of the user's preferences could not be read or written.
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The persistent key-value store of the user's preferences. Every operation may fail with
// PreferencesError (or anything else); callers decide what a failure means.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    // None when the key is absent; a value that is not a text is a failure.
    virtual QCoro::Task<std::optional<QString>> readText(QString key) = 0;
    virtual QCoro::Task<void> writeText(QString key, QString value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
};

} // namespace cordaway
