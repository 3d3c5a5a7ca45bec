#include "DeviceRowModel.h"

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
    case StatusValueRole:
        return row.statusValue;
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
    case DisconnectingRole:
        return row.disconnecting;
    case CheckEnabledRole:
        return row.checkEnabled;
    case SelectedRole:
        return row.selected;
    case AttachedRole:
        return row.attached;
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
        {StatusValueRole, "statusValue"},
        {ColourRoleRole, "colourRole"},
        {AddressRole, "address"},
        {MissingAddressRole, "missingAddress"},
        {WirelessStatusRole, "wirelessStatus"},
        {WirelessBusyRole, "wirelessBusy"},
        {CanConnectRole, "canConnect"},
        {CanDisconnectRole, "canDisconnect"},
        {DisconnectingRole, "disconnecting"},
        {CheckEnabledRole, "checkEnabled"},
        {SelectedRole, "selected"},
        {AttachedRole, "attached"},
    };
}

} // namespace cordaway
