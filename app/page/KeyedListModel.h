#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cordaway {

// A list model whose rows keep their identity by key (each row type has a QString key): an
// update inserts, removes, moves and changes rows, so the delegates of unchanged rows survive
// every poll, and focus stays on the card it was on.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // Brings current to rows; keys must be unique.
    template <typename Row> void updateRows(QList<Row>& current, const QList<Row>& rows);

private:
    template <typename Row> void removeRowsMissingFrom(QList<Row>& current, const QList<Row>& rows);
    template <typename Row> void placeRow(QList<Row>& current, int position, const Row& row);
};

template <typename Row>
void KeyedListModel::updateRows(QList<Row>& current, const QList<Row>& rows) {
    removeRowsMissingFrom(current, rows);
    // Every row before position already matches; each step fixes one more.
    for (int position = 0; position < rows.size(); ++position) {
        placeRow(current, position, rows.at(position));
    }
}

template <typename Row>
void KeyedListModel::removeRowsMissingFrom(QList<Row>& current, const QList<Row>& rows) {
    QSet<QString> kept;
    for (const Row& row : rows) {
        kept.insert(row.key);
    }
    for (int index = int(current.size()) - 1; index >= 0; --index) {
        if (!kept.contains(current.at(index).key)) {
            beginRemoveRows({}, index, index);
            current.removeAt(index);
            endRemoveRows();
        }
    }
}

template <typename Row>
void KeyedListModel::placeRow(QList<Row>& current, int position, const Row& row) {
    int found = -1;
    for (int index = position; index < current.size() && found < 0; ++index) {
        if (current.at(index).key == row.key) {
            found = index;
        }
    }
    if (found < 0) {
        beginInsertRows({}, position, position);
        current.insert(position, row);
        endInsertRows();
        return;
    }
    if (found != position) {
        beginMoveRows({}, found, found, {}, position);
        current.move(found, position);
        endMoveRows();
    }
    if (current.at(position) != row) {
        current[position] = row;
        const QModelIndex changed = index(position);
        emit dataChanged(changed, changed);
    }
}

} // namespace cordaway
