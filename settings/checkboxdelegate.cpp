#include "settings/checkboxdelegate.h"

#include "ui/custompalette.h"

#include <QPainter>

CheckboxDelegate::CheckboxDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void CheckboxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!(option.state & QStyle::State_HasFocus))
        return;
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    const QPen pen = record->focusPen();
    const int w = pen.width();
    const QRect r = option.rect;
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(QPoint(r.left() + w, r.top() + w), QPoint(r.right() - w, r.bottom() - w)));
    painter->restore();
}
