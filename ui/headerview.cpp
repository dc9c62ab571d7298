#include "ui/headerview.h"

#include "ui/custompalette.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionHeader>

HeaderView::HeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setDefaultSectionSize(120);
}

QSize HeaderView::sizeHint() const
{
    return QSize(QHeaderView::sizeHint().width(), QFontInfo(font()).pixelSize() * 32 / 14);
}

void HeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    painter->save();
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.text = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.state |= QStyle::State_Horizontal;
    painter->setClipRect(rect, Qt::ReplaceClip);
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1),
                      QBrush(record->palette().color(QPalette::Window), Qt::SolidPattern));
    const QStyleOptionHeader arrowBase = option;
    option.rect.setLeft(rect.left() + 8);
    option.palette.setBrush(QPalette::All, QPalette::ButtonText,
                            QBrush(palette().color(QPalette::Disabled, QPalette::WindowText), Qt::SolidPattern));
    style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    if (isSortIndicatorShown() && logicalIndex == sortIndicatorSection()) {
        QStyleOptionHeader arrow;
        arrow.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                          : QStyleOptionHeader::SortUp;
        arrow.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &arrowBase, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
    }
    painter->restore();
}
