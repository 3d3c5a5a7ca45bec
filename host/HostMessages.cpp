#include "HostMessages.h"

#include "shell/AdbApp.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>

namespace cordaway {

namespace {

QMessageBox* newBox(QWidget& window, const AdbApp& app, const QString& title, const QString& text) {
    auto* box = new QMessageBox(&window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(title);
    box->setLayoutDirection(window.layoutDirection());
    box->setPalette(window.palette());
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->addButton(app.toolkitTexts()->close(), QMessageBox::AcceptRole);
    return box;
}

} // namespace

QMessageBox* openAboutBox(QWidget& window, const AdbApp& app) {
    const AppLocalizations& texts = *app.texts();
    // The name and the maker are names; what the app does is said in the interface language.
    const QString about = QCoreApplication::applicationName() + u' ' +
                          QCoreApplication::applicationVersion() + u'\n' + texts.enable() + u'\n' +
                          QCoreApplication::organizationName();
    QMessageBox* box = newBox(window, app, texts.macMenuAbout(texts.appTitle()), about);
    box->setIconPixmap(window.windowIcon().pixmap(64, 64));
    box->open();
    return box;
}

QMessageBox* openLinkFailureBox(QWidget& window, const AdbApp& app, const QString& url) {
    QMessageBox* box = newBox(window, app, window.windowTitle(),
                              app.texts()->linkOpenFailed() + QStringLiteral("\n\n") + url);
    box->setIcon(QMessageBox::Warning);
    box->open();
    return box;
}

} // namespace cordaway
