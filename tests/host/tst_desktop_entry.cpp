// The desktop entry the build writes: the desktop finds it for the app's windows, and it speaks
// every language of the catalogue.
#include "ApplicationIdentity.h"

#include "l10n/AppLocalizationsLookup.h"
#include "l10n/SupportedLocale.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>

using namespace cordaway;

namespace {

// The entry's keys and their values, as written.
QHash<QString, QString> readEntry() {
    QFile file(QStringLiteral(CORDAWAY_DESKTOP_ENTRY));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("No desktop entry at %s", CORDAWAY_DESKTOP_ENTRY);
    }
    QHash<QString, QString> entry;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0) {
            entry.insert(line.left(equals), line.mid(equals + 1));
        }
    }
    return entry;
}

// A localized key's value as the desktop looks it up: lang_COUNTRY, then lang, then the key.
QString lookUp(const QHash<QString, QString>& entry, const QString& key, const QString& locale) {
    for (const QString& name : {locale, locale.section(u'_', 0, 0)}) {
        const auto value = entry.constFind(key + u'[' + name + u']');
        if (value != entry.constEnd()) {
            return *value;
        }
    }
    return entry.value(key);
}

// The app starts a right-to-left text that begins with a Latin word with a right-to-left mark, so
// it reads right to left on screen; the desktop entry holds the catalogue's text as written.
QString withoutDirectionMark(QString text) {
    if (text.startsWith(QChar(0x200f))) {
        text.remove(0, 1);
    }
    return text;
}

} // namespace

class DesktopEntryTest : public QObject {
    Q_OBJECT
private slots:
    // On X11 Qt names the window's class after the application; on Wayland the window names the
    // entry's file.
    void namesTheAppsWindows() {
        describeApplication();
        const QHash<QString, QString> entry = readEntry();
        QCOMPARE(entry.value(QStringLiteral("StartupWMClass")),
                 QCoreApplication::applicationName());
        QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
                 QFileInfo(QStringLiteral(CORDAWAY_DESKTOP_ENTRY)).fileName());
        QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("cordaway"));
        QCOMPARE(entry.value(QStringLiteral("Icon")), QGuiApplication::desktopFileName());
    }

    void speaksEveryCatalogueLanguage_data() {
        QTest::addColumn<QString>("locale");
        for (const SupportedLocale& locale : supportedLocales()) {
            QTest::newRow(qPrintable(locale.localeName())) << locale.localeName();
        }
    }

    void speaksEveryCatalogueLanguage() {
        QFETCH(QString, locale);
        const QHash<QString, QString> entry = readEntry();
        const auto texts = lookupAppLocalizations(locale);
        // The launcher says the product's name in every language; the localized title goes
        // beside it.
        QCOMPARE(lookUp(entry, QStringLiteral("Name"), locale), QStringLiteral("Cordaway"));
        QCOMPARE(lookUp(entry, QStringLiteral("GenericName"), locale),
                 withoutDirectionMark(texts->appTitle()));
        QCOMPARE(lookUp(entry, QStringLiteral("Comment"), locale),
                 withoutDirectionMark(texts->appDescription()));
    }
};

QTEST_MAIN(DesktopEntryTest)
#include "tst_desktop_entry.moc"
