#pragma once

#include <QStyledItemDelegate>

// The tick columns of the exclusions table: the standard check box cell,
// with the look's focus frame around the focused cell.
class CheckboxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CheckboxDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
