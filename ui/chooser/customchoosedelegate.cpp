/*
 * Paints a chooser row by hand: background, check box, icon, text, then the focus frame on top. A
 * running x position starts at 8 and is moved on by the check box and the icon, so the text closes
 * up when either is missing. Selected rows take their colours from the custom palette, others
 * their text colour from the model.
 */
#include "ui/chooser/customchoosedelegate.h"

#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

CustomChooseDelegate::CustomChooseDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void CustomChooseDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    // Returning before save() keeps the painter's state stack balanced; the row then stays
    // unpainted.
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    const QRect c = option.rect;
    painter->save();
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(c, record->palette().color(QPalette::Highlight));
        painter->setPen(record->palette().color(QPalette::HighlightedText));
    } else {
        const QVariant foreground = index.data(Qt::ForegroundRole);
        painter->setPen(foreground.userType() == QMetaType::QBrush
                            ? foreground.value<QBrush>().color()
                            : foreground.value<QColor>());
    }

    // Absolute positions: the delegate serves column 0.
    int position = 8;
    const QVariant check = index.data(Qt::CheckStateRole);
    if (check.isValid()) {
        QStyleOptionButton box;
        box.rect = QRect(QPoint(8, c.top()), QPoint(c.right(), c.bottom()));
        box.state = (check.toBool() ? QStyle::State_On : QStyle::State_Off) | QStyle::State_Enabled;
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter, nullptr);
        // With an indicator 16 wide this gives 24: the icon covers 32 to 48 and the text starts at
        // 54. Without a check box the text starts at 38, or at 8 with no icon either.
        position = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8;
    }
    const QVariant decoration = index.data(Qt::DecorationRole);
    const QIcon icon = decoration.userType() == QMetaType::QPixmap ? QIcon(decoration.value<QPixmap>())
                                                                    : decoration.value<QIcon>();
    if (!icon.isNull()) {
        // Centres the icon: in a row 30 high it starts 7 pixels below the top.
        painter->drawPixmap(QRect(position + 8, c.top() + (c.bottom() - c.top() + 1) / 2 - 8, 16, 16),
                            icon.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off));
        position += 30;
    }
    painter->drawText(QRect(QPoint(position, c.top()), QPoint(c.right() - c.left(), c.bottom())),
                      Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus)
        orv::drawFocusFrame(*painter, *record, c);
    painter->restore();
}

QSize CustomChooseDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 26);
}
