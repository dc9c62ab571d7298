#include "ui/headerview.h"

#include "core/colorcontrast.h"
#include "ui/custompalette.h"

#include <QFontInfo>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

#include <initializer_list>

namespace {

// The least contrast a label keeps to its fill before it gives up its own
// colour: a greyed title stays greyed down to that of the look's own greyed
// rows (#9f9c9a on #fbfbf7, 2.6:1), while the fainter greys that some
// desktops give their disabled text fall back to a plainer colour.
constexpr double kLeastLabelContrast = 2.5;

// `wanted` where it stands out enough from `fill`, else whichever of it
// and `fallbacks` stands out most.
QColor legibleOn(const QColor& fill, const QColor& wanted, std::initializer_list<QColor> fallbacks)
{
    QColor best = wanted;
    if (contrastRatio(wanted, fill) >= kLeastLabelContrast)
        return best;
    for (const QColor& candidate : fallbacks) {
        if (contrastRatio(candidate, fill) > contrastRatio(best, fill))
            best = candidate;
    }
    return best;
}

// A section's fill and title in a record's palette: the window colour and
// the greyed text, or under the mouse the Dark colour and the Light one.
QColor fillColor(const QPalette& palette, bool hovered)
{
    return palette.color(hovered ? QPalette::Dark : QPalette::Window);
}

QColor titleColor(const QPalette& palette, bool hovered)
{
    const QColor fill = fillColor(palette, hovered);
    const QColor text = palette.color(QPalette::WindowText);
    if (hovered)
        return legibleOn(fill, palette.color(QPalette::Light), {text, palette.color(QPalette::Window)});
    return legibleOn(fill, palette.color(QPalette::Disabled, QPalette::WindowText), {text});
}

} // namespace

HeaderView::HeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setDefaultSectionSize(120);
    // The section under the mouse is followed through hover events.
    viewport()->setAttribute(Qt::WA_Hover);
}

bool HeaderView::event(QEvent* event)
{
    // Painted from the record: a new one is a repaint.
    if (isCustomPaletteChangeEvent(event))
        viewport()->update();
    return QHeaderView::event(event);
}

bool HeaderView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        setHovered(logicalIndexAt(static_cast<QHoverEvent*>(event)->pos()));
        break;
    case QEvent::MouseMove:
        setHovered(logicalIndexAt(static_cast<QMouseEvent*>(event)->pos()));
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        setHovered(-1);
        break;
    default:
        break;
    }
    return QHeaderView::viewportEvent(event);
}

void HeaderView::setHovered(int logicalIndex)
{
    if (logicalIndex == m_hovered)
        return;
    const int before = m_hovered;
    m_hovered = logicalIndex;
    if (before >= 0)
        updateSection(before);
    if (m_hovered >= 0)
        updateSection(m_hovered);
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
    // As Qt's own sections: the mouse shows only on those that take clicks.
    const bool hovered = logicalIndex == m_hovered && sectionsClickable() && isEnabled();
    painter->save();
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.text = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.state |= QStyle::State_Horizontal;
    // The label and the arrow in the colours of the record that fills.
    option.palette = record->palette();
    const QBrush title(titleColor(record->palette(), hovered), Qt::SolidPattern);
    for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
        option.palette.setBrush(QPalette::All, role, title);
    painter->setClipRect(rect, Qt::ReplaceClip);
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1),
                      QBrush(fillColor(record->palette(), hovered), Qt::SolidPattern));
    const QStyleOptionHeader arrowBase = option;
    option.rect.setLeft(rect.left() + kTextInset);
    style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    if (isSortIndicatorShown() && logicalIndex == sortIndicatorSection()) {
        QStyleOptionHeader arrow;
        arrow.palette = option.palette;
        arrow.state = option.state;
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
