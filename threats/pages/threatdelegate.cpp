/*
 * Paints and measures list cells straight from the model's roles, keeping nothing between calls
 * but the action column's number. Painting needs the palette record looked up through the
 * delegate; measuring and mouse handling do without it. A release on a cell whose Qt::UserRole is
 * true becomes a signal, and the two free functions at the end set which menu actions are enabled.
 */
#include "threats/pages/threatdelegate.h"

#include "resources/images.h"
#include "ui/custompalette.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

ThreatDelegate::ThreatDelegate(int actionColumn, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_actionColumn(actionColumn)
{
}

void ThreatDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    painter->save();

    const QRect rect = option.rect;
    const int x1 = rect.left();
    const int y1 = rect.top();
    const int x2 = rect.right();
    const int width = rect.width();
    const int height = rect.height();
    const QPalette& palette = record->palette();
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(rect, palette.color(QPalette::Current, QPalette::Highlight));
        painter->setPen(palette.color(QPalette::Current, QPalette::HighlightedText));
    } else {
        painter->fillRect(rect, palette.color(QPalette::Current, QPalette::Window));
        // The model's ForegroundRole must hold a number, the key of a colour in the record, not a
        // brush; without one, toInt() gives key 0.
        painter->setPen(record->colors().value(index.data(Qt::ForegroundRole).toInt()));
    }

    const int column = index.column();
    // In a cell 100 pixels wide x2 - x1 is 99, so text gets 84 pixels, or 59 in the action column:
    // drawn from 8 it ends at 67, before the arrow at 71. Column 0 gives up 20 more for its icon.
    int budget = (x2 - x1) - 15;
    if (column == m_actionColumn)
        budget = (x2 - x1) - 40;
    if (column == 0)
        budget -= 20;
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, budget);

    if (column != 0) {
        painter->drawText(rect.translated(8, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    } else {
        const QString iconName = index.data(Qt::DecorationRole).toString();
        const QPixmap icon = iconName.isEmpty() ? QPixmap() : orv::loadPixmap(record->imagePath().arg(iconName));
        if (!icon.isNull()) {
            painter->drawPixmap(QRect(x1, y1 + height / 2 - 8, 13, 16), icon);
            painter->drawText(QRect(x1 + 20, y1, width - 17, height), Qt::AlignLeft | Qt::AlignVCenter, text);
        } else {
            painter->drawText(QRect(x1 + 4, y1, width - 34, height), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }

    if (column == m_actionColumn && index.data(Qt::UserRole).toBool()) {
        const QPixmap arrow = orv::loadPixmap(record->imagePath().arg(QStringLiteral("arrow_dropdown.png")));
        painter->drawPixmap(QRect(x2 - 28, y1 + height / 2 - 8, 7, 16), arrow);
    }
    painter->restore();
}

QSize ThreatDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect bounds = option.fontMetrics.boundingRect(index.data(Qt::DisplayRole).toString());
    // The 50 spare pixels exceed the 40 that paint() holds back in the action column, so outside
    // column 0 a cell this wide shows its text unelided.
    return QSize(bounds.right() - bounds.left() + 50, kRowHeight);
}

bool ThreatDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                                 const QModelIndex& index)
{
    // The type is tested first because the cast below holds only for mouse events.
    if (event->type() != QEvent::MouseButtonRelease || !index.data(Qt::UserRole).toBool())
        return false;
    emit menuRequest(static_cast<QMouseEvent*>(event)->localPos().toPoint());
    return true;
}

int ThreatDelegate::textWidth(const QString& text)
{
    const QRect bounds = QFontMetrics(QApplication::font()).boundingRect(text);
    return bounds.right() - bounds.left() + 50;
}

void enableActions(const QList<QAction*>& actions)
{
    for (QAction* action : actions)
        action->setEnabled(true);
}

void disableDataActions(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        // Validity is tested, not truth: an action whose data is the number 0 is disabled too.
        if (action->data().isValid())
            action->setEnabled(false);
    }
}
