#include "AdbVersionQuery.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

namespace cordaway {

namespace {

// More than any version adb prints; what is longer is no version.
constexpr qsizetype longestVersion = 64;

std::optional<QString> matched(const QString& output, const QRegularExpression& pattern) {
    const QRegularExpressionMatch match = pattern.match(output);
    if (!match.hasMatch() || match.captured(1).size() > longestVersion) {
        return std::nullopt;
    }
    return match.captured(1);
}

} // namespace

AdbVersionQuery::AdbVersionQuery(const QString& executable, std::chrono::milliseconds limit,
                                 QObject* parent)
    : QObject(parent)
    , m_process(new QProcess(this)) {
    m_process->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(m_process, &QProcess::errorOccurred, this, [this] { finish(std::nullopt); });
    connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        const bool succeeded = status == QProcess::NormalExit && code == 0;
        finish(succeeded ? parseVersion(QString::fromUtf8(m_process->readAllStandardOutput()))
                         : std::nullopt);
    });
    QTimer::singleShot(limit, this, [this] {
        finish(std::nullopt);
        m_process->kill();
    });
    // Started from the event loop, so that even a start that fails at once is answered after
    // the caller has connected.
    QMetaObject::invokeMethod(
        this, [this, executable] { m_process->start(executable, {QStringLiteral("version")}); },
        Qt::QueuedConnection);
}

std::optional<QString> AdbVersionQuery::parseVersion(const QString& output) {
    static const QRegularExpression versionLine(QStringLiteral("^Version ([!-~]+)\\s*$"),
                                                QRegularExpression::MultilineOption);
    static const QRegularExpression bridgeLine(
        QStringLiteral("^Android Debug Bridge version ([0-9][0-9.]*)\\s*$"),
        QRegularExpression::MultilineOption);
    if (std::optional<QString> version = matched(output, versionLine)) {
        return version;
    }
    return matched(output, bridgeLine);
}

void AdbVersionQuery::finish(const std::optional<QString>& version) {
    if (m_answered) {
        return;
    }
    m_answered = true;
    emit answered(version);
}

} // namespace cordaway
