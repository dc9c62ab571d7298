#pragma once

#include <QList>
#include <QMap>
#include <QSharedPointer>

// The rows of a list model of items keyed by a 64-bit id (threat id,
// quarantine file id): the items by id, and their display order. It answers
// "which item is row r" in constant time and "which row shows id n" by a scan.
//
// The store owns its share of each item; `rows` holds plain pointers, valid
// while the id is in the store. Callers keep the invariants: an id is inserted
// only when absent (remove it first to replace it in place), and `at` is asked
// only for rows in range. Used on the owning model's thread only.
template <typename T>
class ItemStore
{
public:
    // The item in `row` (0 ≤ row < count()).
    T* at(int row) const { return m_rows.at(row); }
    // The item held for `id`; null when absent.
    T* item(qlonglong id) const { return m_byId.value(id).data(); }
    // A share of the item held for `id`; null when absent.
    QSharedPointer<T> find(qlonglong id) const { return m_byId.value(id); }
    bool contains(qlonglong id) const { return m_byId.contains(id); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int count() const { return m_rows.size(); }
    // The row of the item held for `id`; -1 when absent.
    int indexOf(qlonglong id) const
    {
        const T* wanted = item(id);
        return wanted ? m_rows.indexOf(const_cast<T*>(wanted)) : -1;
    }
    // The items in display order.
    QList<T*> items() const { return m_rows; }

    void clear()
    {
        m_rows = QList<T*>();
        m_byId = QMap<qlonglong, QSharedPointer<T>>();
    }
    // Drops the item held for `id` from its row and the store; nothing when
    // absent. Other holders keep the item alive.
    void remove(qlonglong id)
    {
        const auto it = m_byId.find(id);
        if (it == m_byId.end())
            return;
        m_rows.removeAll(it->data());
        m_byId.erase(it);
    }
    // Shows `item` in `row` (0 ≤ row ≤ count()), moving later rows down.
    void insert(int row, qlonglong id, const QSharedPointer<T>& item)
    {
        m_rows.insert(row, item.data());
        m_byId.insert(id, item);
    }
    void append(qlonglong id, const QSharedPointer<T>& item) { insert(count(), id, item); }

private:
    QMap<qlonglong, QSharedPointer<T>> m_byId;
    QList<T*> m_rows;
};
