/*
 * Exposes the Wi-Fi rows to QML by answering each role with one field of the row at that index. A
 * role works in QML only when it is in the enumeration, in the switch of data() and in
 * roleNames(), so the three have to change together.
 */
#include "WirelessRowModel.h"

namespace cordaway {

// A valid parent is a row, and rows of a flat list have no children; only the root has a count.
int WirelessRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WirelessRowModel::data(const QModelIndex& index, int role) const {
    // Turns away an index that is invalid, out of range or below another row before at() is
    // reached, which requires a row in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const WirelessRow& row = m_rows.at(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case NameRole:
        return row.name;
    case AddressRole:
        return row.address;
    case StateKeyRole:
        return row.stateKey;
    case StateValueRole:
        return row.stateValue;
    // As a number, which is how QML compares enumerations.
    case ColourRoleRole:
        return int(row.colourRole);
    case StateIconRole:
        return row.stateIcon;
    case BusyRole:
        return row.busy;
    case ConnectedRole:
        return row.connected;
    case CanConnectRole:
        return row.canConnect;
    case CanDisconnectRole:
        return row.canDisconnect;
    case CanForgetRole:
        return row.canForget;
    case DisconnectingRole:
        return row.disconnecting;
    default:
        return {};
    }
}

// These are the names a delegate binds to, so renaming one here breaks the QML that uses it.
QHash<int, QByteArray> WirelessRowModel::roleNames() const {
    return {
        {KeyRole, "key"},
        {NameRole, "name"},
        {AddressRole, "address"},
        {StateKeyRole, "stateKey"},
        {StateValueRole, "stateValue"},
        {ColourRoleRole, "colourRole"},
        {StateIconRole, "stateIcon"},
        {BusyRole, "busy"},
        {ConnectedRole, "connected"},
        {CanConnectRole, "canConnect"},
        {CanDisconnectRole, "canDisconnect"},
        {CanForgetRole, "canForget"},
        {DisconnectingRole, "disconnecting"},
    };
}

} // namespace cordaway
