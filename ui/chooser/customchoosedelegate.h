#pragma once

#include <QStyledItemDelegate>

// The delegate of the first column of the chosen-objects table: check box,
// icon and text in a taller row, painted from the palette record.
class CustomChooseDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CustomChooseDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
