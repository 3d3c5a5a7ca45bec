#pragma once

#include "AdbVersionQuery.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace cordaway {

class AdbApp;
class UrlOpener;

// What the app is, in the interface language and reading direction of the window: the product's
// name with its localized title where that differs, the version, what the app does, the maker
// with a link to its site, and the adb the app uses with that adb's version once adb has told
// it. Every line is selectable, and Copy details copies them all as plain text. What comes from
// outside (the path, adb's answer) is shown as plain text. Opens over the window without holding
// up the event loop and goes when closed.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(QWidget& window, const AdbApp& app, UrlOpener& urlOpener, const QString& adbExecutable,
             std::chrono::milliseconds versionLimit = AdbVersionQuery::defaultLimit);

    // The lines shown, as Copy details copies them.
    QString details() const;

private:
    QLabel* newLabel(const QString& text, Qt::TextFormat format = Qt::PlainText);
    QLabel* addLine(const QString& shown, const QString& copied);
    void addAdbLines(const QString& adbExecutable, std::chrono::milliseconds versionLimit);
    void addMakerLine(UrlOpener& urlOpener);
    void addButtons();
    void adbAnswered(const std::optional<QString>& version);

    const AdbApp& m_app;
    QVBoxLayout* m_lines;
    // In the order shown.
    QStringList m_copied;
    QLabel* m_adbVersion = nullptr;
    QLabel* m_linkFailure = nullptr;
    QPushButton* m_copyButton = nullptr;
    bool m_siteRequested = false;
};

// Opens the About box over the window for the adb the app uses.
AboutBox* openAboutBox(QWidget& window, const AdbApp& app, UrlOpener& urlOpener);

} // namespace cordaway
