#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QProcess;

namespace cordaway {

// Asks an adb executable for its version, as `adb version` prints it, without holding anything
// up: `answered` comes once, from the event loop, with the version ("29.0.6-debian"), or with
// none when adb does not start, fails, says nothing readable or has not answered within the
// limit. `adb version` reads no server, so no server is started or spoken to.
class AdbVersionQuery : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultLimit{3000};

    AdbVersionQuery(const QString& executable, std::chrono::milliseconds limit,
                    QObject* parent = nullptr);

    // The version in `adb version`'s output: its "Version …" line, else the number of its
    // "Android Debug Bridge version …" line.
    static std::optional<QString> parseVersion(const QString& output);

signals:
    void answered(const std::optional<QString>& version);

private:
    void finish(const std::optional<QString>& version);

    QProcess* m_process;
    bool m_answered = false;
};

} // namespace cordaway
