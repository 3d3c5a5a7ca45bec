#include "AboutBox.h"

#include "adb/AdbExecutable.h"
#include "adb/BundledAdb.h"
#include "help/HelpLinkUris.h"
#include "platform/UrlOpener.h"
#include "shell/AdbApp.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace cordaway {

namespace {

// A path reads left to right in every language; marks that a copy leaves out keep it so.
QString leftToRight(const QString& text) {
    return u'\u2066' + text + u'\u2069';
}

QChar directionMark(Qt::LayoutDirection direction) {
    return direction == Qt::RightToLeft ? u'\u200f' : u'\u200e';
}

} // namespace

AboutBox::AboutBox(QWidget& window, const AdbApp& app, UrlOpener& urlOpener,
                   const QString& adbExecutable, std::chrono::milliseconds versionLimit)
    : QDialog(&window)
    , m_app(app)
    , m_lines(new QVBoxLayout) {
    const AppLocalizations& texts = *app.texts();
    setObjectName(QStringLiteral("about-box"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_WindowPropagation);
    setLayoutDirection(window.layoutDirection());
    setPalette(window.palette());
    setWindowTitle(texts.macMenuAbout(texts.appTitle()));

    auto* icon = new QLabel(this);
    icon->setPixmap(window.windowIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);
    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addLayout(m_lines, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);

    // The product's name is a name; the title says what the app does in most languages.
    const QString name = QCoreApplication::applicationName();
    QLabel* nameLabel = addLine(name, name);
    QFont nameFont = nameLabel->font();
    nameFont.setBold(true);
    if (nameFont.pointSizeF() > 0) {
        nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    }
    nameLabel->setFont(nameFont);
    if (texts.appTitle() != name) {
        addLine(texts.appTitle(), texts.appTitle());
    }
    const QString version = texts.aboutVersion(QCoreApplication::applicationVersion());
    addLine(version, version);
    addLine(texts.appDescription(), texts.appDescription());
    addMakerLine(urlOpener);
    addAdbLines(adbExecutable, versionLimit);
    // Room that the box has beyond its lines goes below them.
    m_lines->addStretch();
    addButtons();
}

// Made in the box, so that it takes the box's palette and direction from the start: a link's
// colour is the one the label had when its text was set.
QLabel* AboutBox::newLabel(const QString& text, Qt::TextFormat format) {
    auto* label = new QLabel(this);
    label->setTextFormat(format);
    label->setWordWrap(true);
    // Wide enough for the description on a line or two, in the desktop's font.
    label->setMinimumWidth(fontMetrics().averageCharWidth() * 44);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A line of Latin letters (the name, the maker) still starts where the language reads from.
    label->setText(directionMark(layoutDirection()) + text);
    return label;
}

QLabel* AboutBox::addLine(const QString& shown, const QString& copied) {
    QLabel* label = newLabel(shown);
    m_lines->addWidget(label);
    m_copied << copied;
    return label;
}

void AboutBox::addMakerLine(UrlOpener& urlOpener) {
    const QString maker = QCoreApplication::organizationName();
    const QString site = makerSiteUri();
    const QString siteHost = QUrl(site).host();
    QLabel* label =
        newLabel(maker.toHtmlEscaped() + QStringLiteral(" · <a href=\"") + site.toHtmlEscaped() +
                     QStringLiteral("\">") + siteHost.toHtmlEscaped() + QStringLiteral("</a>"),
                 Qt::RichText);
    label->setObjectName(QStringLiteral("about-maker"));
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    m_lines->addWidget(label);
    m_copied << maker + QStringLiteral(" · ") + site;

    // A site that cannot open is reported as a help link is: in place, with the link to copy.
    m_linkFailure = newLabel(m_app.texts()->linkOpenFailed() + u'\n' + site);
    m_linkFailure->setObjectName(QStringLiteral("about-link-failed"));
    m_linkFailure->hide();
    m_lines->addWidget(m_linkFailure);
    connect(label, &QLabel::linkActivated, this, [this, &urlOpener](const QString& link) {
        m_siteRequested = true;
        urlOpener.open(link);
    });
    // The page opens links through the same opener; only the answer to this request is the
    // box's to report.
    connect(&urlOpener, &UrlOpener::answered, this, [this, site](const QString& url, bool opened) {
        if (m_siteRequested && url == site) {
            m_siteRequested = false;
            m_linkFailure->setVisible(!opened);
        }
    });
}

void AboutBox::addAdbLines(const QString& adbExecutable, std::chrono::milliseconds versionLimit) {
    const AppLocalizations& texts = *m_app.texts();
    if (!isExecutableFile(adbExecutable)) {
        // On Linux the catalogue's text already gives the Linux advice.
        addLine(texts.missingAdb(), texts.missingAdb());
        return;
    }
    addLine(texts.aboutAdbPath(leftToRight(adbExecutable)), texts.aboutAdbPath(adbExecutable));
    // The last line, once adb has answered.
    m_adbVersion = newLabel({});
    m_adbVersion->setObjectName(QStringLiteral("about-adb-version"));
    m_adbVersion->hide();
    m_lines->addWidget(m_adbVersion);
    auto* query = new AdbVersionQuery(adbExecutable, versionLimit, this);
    connect(query, &AdbVersionQuery::answered, this, &AboutBox::adbAnswered);
}

void AboutBox::adbAnswered(const std::optional<QString>& version) {
    if (!version) {
        return;
    }
    const QString line = m_app.texts()->aboutAdbVersion(*version);
    m_adbVersion->setText(line);
    m_adbVersion->show();
    m_copied << line;
}

void AboutBox::addButtons() {
    auto* buttons = new QDialogButtonBox;
    m_copyButton =
        buttons->addButton(m_app.texts()->aboutCopyDetails(), QDialogButtonBox::ActionRole);
    m_copyButton->setObjectName(QStringLiteral("about-copy-details"));
    QPushButton* close =
        buttons->addButton(m_app.toolkitTexts()->close(), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(m_copyButton, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(details());
        m_copyButton->setText(m_app.texts()->aboutDetailsCopied());
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout()->addWidget(buttons);
}

QString AboutBox::details() const {
    return m_copied.join(u'\n');
}

AboutBox* openAboutBox(QWidget& window, const AdbApp& app, UrlOpener& urlOpener) {
    auto* box = new AboutBox(window, app, urlOpener, BundledAdb::bundledExecutable());
    box->open();
    return box;
}

} // namespace cordaway
