#include "LanguageMenuModel.h"

#include "l10n/SupportedLocale.h"

#include <algorithm>

namespace cordaway {

namespace {

// What a user typing a name's first letters tells apart: compatibility forms as their plain
// letters, no case, no accents or other marks set on a letter. Marks that take room of their own,
// as most vowel signs of the Indic scripts, stay.
QString folded(const QString& text) {
    QString result;
    for (const char32_t codePoint : text.normalized(QString::NormalizationForm_KD).toUcs4()) {
        if (QChar::category(codePoint) != QChar::Mark_NonSpacing) {
            result.append(QString::fromUcs4(&codePoint, 1));
        }
    }
    return result.toCaseFolded();
}

// "s", "ss", "sss": the same letter typed again, as a user does to step through its names.
bool oneLetterRepeated(const QString& foldedTyped) {
    const QList<uint> letters = foldedTyped.toUcs4();
    return letters.size() > 1 && std::all_of(letters.begin(), letters.end(), [&](uint letter) {
               return letter == letters.first();
           });
}

} // namespace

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

int LanguageMenuModel::rowMatchingTyped(const QString& typed, int currentRow) const {
    const QString prefix = folded(typed);
    if (prefix.isEmpty()) {
        return -1;
    }
    const int rows = rowCount();
    for (int row = 1; row < rows; ++row) {
        if (nameStartsWith(row, prefix)) {
            return row;
        }
    }
    if (!oneLetterRepeated(prefix)) {
        return -1;
    }
    const char32_t letter = prefix.toUcs4().constFirst();
    return nextRowStartingWith(QString::fromUcs4(&letter, 1), currentRow);
}

int LanguageMenuModel::nextRowStartingWith(const QString& foldedLetter, int currentRow) const {
    const int languages = rowCount() - 1;
    // Languages are rows 1 to languages; after the system default, row 0, comes the first.
    const int currentLanguage = std::max(currentRow - 1, -1);
    for (int step = 1; step <= languages; ++step) {
        const int row = 1 + (currentLanguage + step) % languages;
        if (nameStartsWith(row, foldedLetter)) {
            return row;
        }
    }
    return -1;
}

bool LanguageMenuModel::nameStartsWith(int row, const QString& foldedPrefix) {
    return folded(supportedLocales().at(row - 1).ownName()).startsWith(foldedPrefix);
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
