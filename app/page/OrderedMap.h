#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace cordaway {

// A map from text keys that keeps the order in which keys were first inserted; assigning to an
// existing key keeps its place. Rows, selection and results all follow that order.
template <typename T> class OrderedMap {
public:
    void insertOrAssign(const QString& key, T value) {
        const auto existing = m_index.constFind(key);
        if (existing != m_index.constEnd()) {
            m_values[*existing] = std::move(value);
            return;
        }
        m_index.insert(key, m_keys.size());
        m_keys.append(key);
        m_values.append(std::move(value));
    }

    // Null when the key is absent.
    const T* find(const QString& key) const {
        const auto existing = m_index.constFind(key);
        return existing == m_index.constEnd() ? nullptr : &m_values.at(*existing);
    }

    bool contains(const QString& key) const { return m_index.contains(key); }
    const QStringList& keys() const { return m_keys; }
    const QList<T>& values() const { return m_values; }
    qsizetype size() const { return m_keys.size(); }

    // The keys after it move up one place.
    void remove(const QString& key) {
        const auto existing = m_index.constFind(key);
        if (existing == m_index.constEnd()) {
            return;
        }
        const qsizetype place = *existing;
        m_index.erase(existing);
        m_keys.removeAt(place);
        m_values.removeAt(place);
        for (qsizetype later = place; later < m_keys.size(); ++later) {
            m_index[m_keys.at(later)] = later;
        }
    }

    void clear() {
        m_index.clear();
        m_keys.clear();
        m_values.clear();
    }

private:
    QHash<QString, qsizetype> m_index;
    QStringList m_keys;
    QList<T> m_values;
};

} // namespace cordaway
