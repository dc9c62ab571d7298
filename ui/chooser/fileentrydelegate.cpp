/*
 * Paints an entry in layers: the standard item without its focus state, then the badge if the
 * model's AccessibleRole is false, then the focus frame. The badge image follows from the width of
 * the icon as laid out by the style.
 */
#include "ui/chooser/fileentrydelegate.h"

#include "resources/images.h"
#include "ui/custompalette.h"
#include "ui/chooser/filesystemmodel.h"
#include "ui/widgethelpers.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

FileEntryDelegate::FileEntryDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// Widths up to 19 take the 16px image, 20 to 27 the 24px one, and 28 or more the 32px one.
QString FileEntryDelegate::badgeName(int iconWidth)
{
    if (iconWidth <= 19)
        return QStringLiteral("not_allowed_for16px.png");
    if (iconWidth <= 27)
        return QStringLiteral("not_allowed_for24px.png");
    return QStringLiteral("not_allowed_for32px.png");
}

void FileEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;

    // The focus frame is ours, drawn last.
    QStyleOptionViewItem item = option;
    item.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, item, index);

    // The base class fills in only its own copy of the option; without this the style would not
    // know the icon when asked for its rectangle.
    initStyleOption(&item, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect icon = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &item, widget);
    if (icon.left() <= icon.right() && icon.top() <= icon.bottom()
        && !index.data(FileSystemModel::AccessibleRole).toBool()) {
        const QPixmap badge = orv::loadPixmap(record->imagePath().arg(badgeName(icon.width())));
        const int side = badge.width();
        // QRect::right() is the last pixel inside, hence the +1: with right() at 25, a badge 10
        // wide covers 16 to 25.
        painter->drawPixmap(QRect(icon.right() + 1 - side, icon.bottom() - badge.height(), side, side), badge);
    }

    if (option.state & QStyle::State_HasFocus)
        orv::drawFocusFrame(*painter, *record, option.rect);
}
