/*
 * Lays out and paints tabs with the icon above the title, in the colours of the custom palette.
 * tabSizeHint reserves the room that paintEvent fills at fixed offsets, so the constants below
 * must be changed together. A change of the custom palette arrives as an event and asks for a
 * repaint.
 */
#include "settings/toolstabbar.h"

#include "ui/custompalette.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>

namespace {

constexpr int kIconSize = 30;
constexpr int kIconTop = 6;
// The icon covers 6 to 36, which leaves a gap of 7 above the title. The extra height of 52 then
// leaves 9 below it.
constexpr int kTitleTop = 43;
// Room for the icon and the gaps around it, and beside the title.
constexpr int kExtraHeight = 52;
constexpr int kExtraWidth = 20;

} // namespace

ToolsTabBar::ToolsTabBar(QWidget* parent)
    : QTabBar(parent)
{
    // The bar is always as wide as all its tabs: nothing to scroll or cut.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
}

QSize ToolsTabBar::tabSizeHint(int index) const
{
    const QFontMetrics metrics(font());
    // A title 60 wide and 16 high gives a tab of 80 by 68.
    return QSize(metrics.horizontalAdvance(tabText(index)) + kExtraWidth, metrics.height() + kExtraHeight);
}

QSize ToolsTabBar::minimumSizeHint() const
{
    // Two tabs of 80 and 100 give a minimum of 180, which keeps a layout from squeezing the bar;
    // without tabs it is 0.
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width += tabSizeHint(i).width();
    return QSize(width, QTabBar::minimumSizeHint().height());
}

bool ToolsTabBar::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        update();
    return QTabBar::event(event);
}

void ToolsTabBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const CustomPalettePointer record = customPalette(this);
    // Without a custom palette there are no colours to use, and nothing is painted.
    if (!record)
        return;
    const QPalette& palette = record->palette();
    QPainter painter(this);
    // The background and the bottom line come first, so the current tab's highlight covers them
    // where they overlap.
    painter.fillRect(rect(), palette.brush(QPalette::Current, QPalette::Light));
    QPen line(palette.brush(QPalette::Current, QPalette::Dark), 0);
    line.setCosmetic(true);
    painter.setPen(line);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);

    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        const QRect r = option.rect;
        QColor text = palette.color(QPalette::Current, QPalette::WindowText);
        if (i == currentIndex()) {
            painter.fillRect(r, palette.color(QPalette::Current, QPalette::Highlight));
            text = palette.color(QPalette::Current, QPalette::HighlightedText);
        }
        const QPixmap icon = tabIcon(i).pixmap(kIconSize, kIconSize, QIcon::Normal, QIcon::Off);
        style()->drawItemPixmap(&painter, r.translated(0, kIconTop), Qt::AlignHCenter | Qt::AlignTop, icon);
        painter.setPen(text);
        // The title's area runs from 43 below the tab's top to its bottom right corner, centred
        // across the tab's width like the icon.
        painter.drawText(QRect(QPoint(r.left(), r.top() + kTitleTop), r.bottomRight()),
                         Qt::AlignHCenter | Qt::AlignTop, tabText(i));
    }
}
