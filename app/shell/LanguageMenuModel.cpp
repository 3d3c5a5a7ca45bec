#include "LanguageMenuModel.h"

#include "l10n/SupportedLocale.h"

namespace cordaway {

int LanguageMenuModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(supportedLocales().size()) + 1;
}

QVariant LanguageMenuModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const int row = index.row();
    switch (role) {
    case TagRole:
        return tagAt(row);
    case NameRole:
        return row == 0 ? m_systemDefaultName : supportedLocales().at(row - 1).ownName();
    case ChosenRole:
        return row == m_checkedRow;
    default:
        return {};
    }
}

QHash<int, QByteArray> LanguageMenuModel::roleNames() const {
    return {{TagRole, "tag"}, {NameRole, "name"}, {ChosenRole, "chosen"}};
}

void LanguageMenuModel::setSystemDefaultName(const QString& name) {
    if (name == m_systemDefaultName) {
        return;
    }
    m_systemDefaultName = name;
    emit dataChanged(index(0), index(0), {NameRole});
}

void LanguageMenuModel::setChosenTag(const QString& tag) {
    const int row = rowOfTag(tag);
    if (row == m_checkedRow) {
        return;
    }
    const QModelIndex before = index(m_checkedRow);
    m_checkedRow = row;
    emit dataChanged(before, before, {ChosenRole});
    emit dataChanged(index(row), index(row), {ChosenRole});
    emit checkedIndexChanged();
}

QString LanguageMenuModel::tagAt(int row) {
    return row == 0 ? QString() : supportedLocales().at(row - 1).tag();
}

int LanguageMenuModel::rowOfTag(const QString& tag) {
    const QList<SupportedLocale>& locales = supportedLocales();
    for (int row = 0; row < locales.size(); ++row) {
        if (locales.at(row).tag() == tag) {
            return row + 1;
        }
    }
    return 0;
}

} // namespace cordaway
