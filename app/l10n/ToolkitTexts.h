#pragma once

#include <QLibraryInfo>
#include <QObject>
#include <QString>
#include <QTranslator>

namespace cordaway {

class AppLocalizations;

// The toolkit's own texts that the app shows: the labels of the selectable texts' context menu,
// and the close button of the host's message boxes. They come from Qt's translations for the
// locale, which are installed for the rest of Qt too. Qt translates only 29 of the catalogue's
// locales; the others take the catalogue's own words for the same commands, so no window shows
// an English label in another language. For Pashto the labels are our own. Qt has no "Look
// Up", "Search Web" and "Share..." at all, and the catalogue neither, so those stay English.
class ToolkitTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString copy READ copy NOTIFY changed)
    Q_PROPERTY(QString cut READ cut NOTIFY changed)
    Q_PROPERTY(QString paste READ paste NOTIFY changed)
    Q_PROPERTY(QString selectAll READ selectAll NOTIFY changed)
    Q_PROPERTY(QString close READ close NOTIFY changed)
    Q_PROPERTY(QString lookUp READ lookUp NOTIFY changed)
    Q_PROPERTY(QString searchWeb READ searchWeb NOTIFY changed)
    Q_PROPERTY(QString share READ share NOTIFY changed)

public:
    // English until setLocale is called.
    explicit ToolkitTexts(
        QString translationsDirectory = QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QObject* parent = nullptr);

    // The labels of the catalogue's locale.
    void setLocale(const AppLocalizations& catalogue);

    QString copy() const { return m_labels.copy; }
    QString cut() const { return m_labels.cut; }
    QString paste() const { return m_labels.paste; }
    QString selectAll() const { return m_labels.selectAll; }
    QString close() const { return m_labels.close; }
    QString lookUp() const { return m_labels.lookUp; }
    QString searchWeb() const { return m_labels.searchWeb; }
    QString share() const { return m_labels.share; }

signals:
    void changed();

private:
    struct Labels {
        QString copy;
        QString cut;
        QString paste;
        QString selectAll;
        QString close;
        QString lookUp;
        QString searchWeb;
        QString share;
    };

    void loadQtTranslations(const QString& locale);
    Labels labelsFor(const AppLocalizations* catalogue) const;
    static Labels pashtoLabels(const AppLocalizations& catalogue);

    QString m_translationsDirectory;
    // Removes itself from the application when destroyed.
    QTranslator m_translator;
    Labels m_labels;
};

} // namespace cordaway
