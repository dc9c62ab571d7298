#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// A list of named values with a check box on every row, after a first row
// that checks or unchecks them all (Select All). Behind a multi-choice
// drop-down: the owner fills it when the list opens (setItems), the popup's
// view ticks rows through setData, and the owner copies checkedValues when
// it closes. While its entries are on their way it shows one "Loading…" row
// that cannot be ticked.
//
// The checked values are a list of their own: they may name values that are
// not (or no longer) among the items.
class CheckableListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using Item = QPair<QString, QVariant>; // text shown, value

    explicit CheckableListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Replaces both lists and leaves the loading state.
    void setItems(const QList<Item>& items, const QList<QVariant>& checked);
    // Empties both lists and shows "Loading…".
    void setLoading();

    const QList<QVariant>& checkedValues() const { return m_checked; }
    const QList<Item>& items() const { return m_items; }
    bool isLoading() const { return m_loading; }
    // Every item's value is among the checked values (true for no items).
    bool allChecked() const;

private:
    bool isChecked(const QVariant& value) const { return m_checked.contains(value); }
    bool anyItemChecked() const;

    QList<Item> m_items;
    QList<QVariant> m_checked;
    bool m_loading = true;
};
