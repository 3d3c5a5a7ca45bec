#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace cordaway::testing {

inline bool processAlive(qint64 pid) {
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0) {
        return false;
    }
    // A zombie still answers kill(); it no longer runs.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) != "Z";
}

// The running processes whose parent is the given one and whose command name is given.
inline QList<qint64> childProcesses(qint64 parent, const QString& command) {
    QList<qint64> children;
    const auto entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!numeric || !stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray text = stat.readAll();
        const qsizetype open = text.indexOf('(');
        const qsizetype close = text.lastIndexOf(')');
        const QList<QByteArray> rest = text.mid(close + 2).split(' ');
        if (rest.size() > 1 && rest[0] != "Z" && rest[1].toLongLong() == parent &&
            text.mid(open + 1, close - open - 1) == command.toUtf8()) {
            children.append(pid);
        }
    }
    return children;
}

// The running processes of the command whose command line holds the argument: a daemon, which is
// nobody's child, found by the port it was given.
inline QList<qint64> processesWithArgument(const QString& command, const QString& argument) {
    QList<qint64> found;
    const auto entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!numeric || !commandLine.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QList<QByteArray> arguments = commandLine.readAll().split('\0');
        if (!arguments.isEmpty() &&
            QFileInfo(QString::fromLocal8Bit(arguments[0])).fileName() == command &&
            arguments.contains(argument.toLocal8Bit()) && processAlive(pid)) {
            found.append(pid);
        }
    }
    return found;
}

} // namespace cordaway::testing
