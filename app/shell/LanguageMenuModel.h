#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cordaway {

// The language menu's entries: "System default" in the interface language, then every supported
// locale under its own name, the one the user chose checked.
class LanguageMenuModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The AdbApp keeps the language menu's entries.")
    Q_PROPERTY(int checkedIndex READ checkedIndex NOTIFY checkedIndexChanged)

public:
    enum Role {
        // The tag to choose; empty for the system default.
        TagRole = Qt::UserRole + 1,
        NameRole,
        ChosenRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The first entry's name.
    void setSystemDefaultName(const QString& name);
    // The chosen locale's tag; empty while the system's languages are followed.
    void setChosenTag(const QString& tag);
    int checkedIndex() const { return m_checkedRow; }
    // The language the menu jumps to for the letters typed so far: the first whose name starts
    // with them, ignoring case and accents, in whatever script; for one letter typed again and
    // again, the next after currentRow that starts with it, round the end. -1 for none. The
    // system default is not a language and is never the answer.
    Q_INVOKABLE int rowMatchingTyped(const QString& typed, int currentRow) const;

signals:
    void checkedIndexChanged();

private:
    static QString tagAt(int row);
    // The system default's row when the tag is none of the entries'.
    static int rowOfTag(const QString& tag);
    int nextRowStartingWith(const QString& foldedLetter, int currentRow) const;
    static bool nameStartsWith(int row, const QString& foldedPrefix);

    QString m_systemDefaultName;
    int m_checkedRow = 0;
};

} // namespace cordaway
