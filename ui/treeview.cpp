/*
 * Takes colours, arrow pictures and style sheets from the custom palette record, once at
 * construction and again at each palette change event. The arrows are cached as pixmaps, so
 * painting a branch only picks one by the item's expanded state. Without a record the styling
 * stays as it was and no branches are drawn.
 */
#include "ui/treeview.h"

#include "resources/images.h"
#include "ui/custompalette.h"
#include "ui/headerview.h"
#include "ui/widgethelpers.h"

#include <QHeaderView>
#include <QPainter>

TreeView::TreeView(QWidget* parent)
    : QTreeView(parent)
{
    setIndentation(16);
    setTabKeyNavigation(false);
    updateStyle();
}

void TreeView::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    const QPalette& palette = record->palette();
    setPalette(palette);
    m_expandedArrow = orv::loadPixmap(record->imagePath().arg(QStringLiteral("arrow_down_small.png")));
    m_collapsedArrow = orv::loadPixmap(record->imagePath().arg(QStringLiteral("arrow_right_small.png")));
    setStyleSheet(orv::selectedItemStyleSheet(QStringLiteral("QTreeView"), palette));
    // Our own header styles itself, also when it comes after this; the
    // view's default one is styled here.
    if (!qobject_cast<HeaderView*>(header()))
        header()->setStyleSheet(orv::headerHoverStyleSheet(palette));
}

bool TreeView::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QTreeView::event(event);
}

void TreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (!customPalette(this))
        return;
    if (!model() || !model()->hasChildren(index))
        return;
    // The arrow keeps 5 pixels from the right edge, next to the item at any depth, and is centred
    // vertically. For a rect from (0, 0) to (15, 19) and a 6 by 6 arrow, the target starts at x =
    // 15 - 6 - 5 = 4 and y = 0 + 10 - 3 = 7.
    const QPixmap& arrow = isExpanded(index) ? m_expandedArrow : m_collapsedArrow;
    const QRect target(rect.right() - m_arrowSize.width() - 5,
                       rect.top() + (rect.bottom() - rect.top() + 1) / 2 - m_arrowSize.height() / 2,
                       m_arrowSize.width(), m_arrowSize.height());
    painter->save();
    painter->drawPixmap(target, arrow, arrow.rect());
    painter->restore();
}
