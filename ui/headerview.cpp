#include "ui/headerview.h"

#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionHeader>

HeaderView::HeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setDefaultSectionSize(120);
    // Made below a themed widget, it has the record already.
    updateStyle();
}

void HeaderView::updateStyle()
{
    if (const CustomPalettePointer record = customPalette(this))
        setStyleSheet(orv::headerHoverStyleSheet(record->palette()));
}

bool HeaderView::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QHeaderView::event(event);
}

int HeaderView::sectionHeight() const
{
    return QFontInfo(font()).pixelSize() * 32 / 14;
}

QSize HeaderView::sizeHint() const
{
    return QSize(QHeaderView::sizeHint().width(), sectionHeight());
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
    option.rect.setLeft(rect.left() + kTextInset);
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

QSize HeaderView::sectionSizeFromContents(int logicalIndex) const
{
    const int height = sectionHeight();
    if (!model())
        return QSize(0, height);
    const QString text = model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    // As paintSection lays it out: the label, a gap as wide as the inset,
    // then the arrow where the style puts it, at the section's right edge.
    int width = kTextInset + fontMetrics().horizontalAdvance(text) + kTextInset;
    if (isSortIndicatorShown()) {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.state |= QStyle::State_Horizontal;
        option.rect = QRect(0, 0, 1000, height);
        const QRect arrow = style()->subElementRect(QStyle::SE_HeaderArrow, &option, this);
        if (arrow.isValid())
            width += option.rect.right() - arrow.left() + 1;
    }
    return QSize(width, height);
}
