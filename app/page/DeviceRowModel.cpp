#include "DeviceRowModel.h"

#include <QSet>

namespace cordaway {

int DeviceRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DeviceRowModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const DeviceRow& row = m_rows.at(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case NameRole:
        return row.name;
    case SerialRole:
        return row.serial;
    // The enumerations as numbers, which is how QML compares them.
    case StatusRole:
        return int(row.status);
    case StatusKeyRole:
        return row.statusKey;
    case ColourRoleRole:
        return int(row.colourRole);
    case AddressRole:
        return row.address;
    case MissingAddressRole:
        return row.missingAddress;
    case WirelessStatusRole:
        return row.wirelessStatus;
    case WirelessBusyRole:
        return row.wirelessBusy;
    case CanConnectRole:
        return row.canConnect;
    case CanDisconnectRole:
        return row.canDisconnect;
    case CheckEnabledRole:
        return row.checkEnabled;
    case SelectedRole:
        return row.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> DeviceRowModel::roleNames() const {
    return {
        {KeyRole, "key"},
        {NameRole, "name"},
        {SerialRole, "serial"},
        {StatusRole, "status"},
        {StatusKeyRole, "statusKey"},
        {ColourRoleRole, "colourRole"},
        {AddressRole, "address"},
        {MissingAddressRole, "missingAddress"},
        {WirelessStatusRole, "wirelessStatus"},
        {WirelessBusyRole, "wirelessBusy"},
        {CanConnectRole, "canConnect"},
        {CanDisconnectRole, "canDisconnect"},
        {CheckEnabledRole, "checkEnabled"},
        {SelectedRole, "selected"},
    };
}

void DeviceRowModel::update(const QList<DeviceRow>& rows) {
    removeRowsMissingFrom(rows);
    // Every row before position already matches; each step fixes one more.
    for (int position = 0; position < rows.size(); ++position) {
        placeRow(position, rows.at(position));
    }
}

void DeviceRowModel::removeRowsMissingFrom(const QList<DeviceRow>& rows) {
    QSet<QString> kept;
    for (const DeviceRow& row : rows) {
        kept.insert(row.key);
    }
    for (int index = int(m_rows.size()) - 1; index >= 0; --index) {
        if (!kept.contains(m_rows.at(index).key)) {
            beginRemoveRows({}, index, index);
            m_rows.removeAt(index);
            endRemoveRows();
        }
    }
}

void DeviceRowModel::placeRow(int position, const DeviceRow& row) {
    const int current = indexOfKey(row.key, position);
    if (current < 0) {
        beginInsertRows({}, position, position);
        m_rows.insert(position, row);
        endInsertRows();
        return;
    }
    if (current != position) {
        beginMoveRows({}, current, current, {}, position);
        m_rows.move(current, position);
        endMoveRows();
    }
    if (m_rows.at(position) != row) {
        m_rows[position] = row;
        const QModelIndex changed = index(position);
        emit dataChanged(changed, changed);
    }
}

int DeviceRowModel::indexOfKey(const QString& key, int from) const {
    for (int index = from; index < m_rows.size(); ++index) {
        if (m_rows.at(index).key == key) {
            return index;
        }
    }
    return -1;
}

} // namespace cordaway
