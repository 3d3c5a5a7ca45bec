/*
 * Declares the list model that holds the current Wi-Fi rows: update() takes a whole new list, and
 * rows() gives C++ callers the same rows that QML reads through the roles.
 */
#pragma once

#include "KeyedListModel.h"
#include "WirelessRow.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace cordaway {

// The Wi-Fi cards as a list model, keyed by address.
class WirelessRowModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Wi-Fi cards belong to the device page.")
public:
    // Starts above Qt::UserRole to stay clear of the roles Qt itself defines.
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
        AddressRole,
        StateKeyRole,
        StateValueRole,
        ColourRoleRole,
        StateIconRole,
        BusyRole,
        ConnectedRole,
        CanConnectRole,
        CanDisconnectRole,
        CanForgetRole,
        DisconnectingRole,
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Takes the complete list, not a change to it: a row missing from it is meant to go.
    void update(const QList<WirelessRow>& rows) { updateRows(m_rows, rows); }
    const QList<WirelessRow>& rows() const { return m_rows; }

private:
    // Changed only through update(), so that views hear of each change.
    QList<WirelessRow> m_rows;
};

} // namespace cordaway
