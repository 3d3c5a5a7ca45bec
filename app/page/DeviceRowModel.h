#pragma once

#include "DeviceRow.h"
#include "KeyedListModel.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace cordaway {

// The device cards as a list model, keyed by device key.
class DeviceRowModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The device cards belong to the device page.")
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
        SerialRole,
        StatusRole,
        StatusKeyRole,
        StatusValueRole,
        ColourRoleRole,
        AddressRole,
        MissingAddressRole,
        WirelessStatusRole,
        WirelessBusyRole,
        CanConnectRole,
        CanDisconnectRole,
        DisconnectingRole,
        CheckEnabledRole,
        SelectedRole,
        AttachedRole,
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the model to these rows; keys must be unique.
    void update(const QList<DeviceRow>& rows) { updateRows(m_rows, rows); }
    const QList<DeviceRow>& rows() const { return m_rows; }

private:
    QList<DeviceRow> m_rows;
};

} // namespace cordaway
