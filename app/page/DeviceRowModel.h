#pragma once

#include "DeviceRow.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace cordaway {

// The device cards as a list model. Rows keep their identity by device key: an update inserts,
// removes, moves and changes rows, so the delegates of unchanged devices survive every poll.
class DeviceRowModel : public QAbstractListModel {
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
        ColourRoleRole,
        AddressRole,
        MissingAddressRole,
        WirelessStatusRole,
        WirelessBusyRole,
        CanConnectRole,
        CanDisconnectRole,
        CheckEnabledRole,
        SelectedRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the model to these rows; keys must be unique.
    void update(const QList<DeviceRow>& rows);
    const QList<DeviceRow>& rows() const { return m_rows; }

private:
    void removeRowsMissingFrom(const QList<DeviceRow>& rows);
    void placeRow(int position, const DeviceRow& row);
    int indexOfKey(const QString& key, int from) const;

    QList<DeviceRow> m_rows;
};

} // namespace cordaway
