/*
 * Keeps its height fixed to what the wrapped text needs by setting the minimum and maximum height
 * to the same value on resize. Each setter drops that limit, and the resize that follows computes
 * it anew. Measuring and painting subtract the same margins and percentage width, so both wrap the
 * text alike.
 */
#include "ui/updatingwidget.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

QString formatPercent(qint64 percent)
{
    return QStringLiteral("%1%").arg(percent);
}

} // namespace

UpdatingWidget::UpdatingWidget(const QString& text, qint64 percent, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_percentText(formatPercent(percent))
{
}

void UpdatingWidget::setText(const QString& text)
{
    m_text = text;
    unpinHeight();
}

void UpdatingWidget::setPercent(qint64 percent)
{
    m_percentText = formatPercent(percent);
    unpinHeight();
}

void UpdatingWidget::setPercentVisible(bool visible)
{
    m_percentVisible = visible;
    unpinHeight();
}

void UpdatingWidget::unpinHeight()
{
    // The minimum goes first, as it would otherwise hold the height up. The maximum of 0 then
    // shrinks the widget, and the resulting resize event pins the height for the new content; a
    // hidden widget gets that event before it is shown.
    setMinimumHeight(0);
    setMaximumHeight(0);
    updateGeometry();
}

int UpdatingWidget::percentBoxWidth() const
{
    return m_percentVisible ? fontMetrics().horizontalAdvance(m_percentText) + 15 : 0;
}

int UpdatingWidget::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // With a width of 200, no margins and a 40 pixel percentage box, the text wraps at 160. When
    // nothing is left, the -1 returned below becomes a height of 0 in resizeEvent.
    const int available = width - percentBoxWidth() - m.left() - m.right();
    if (available < 0)
        return -1;
    return fontMetrics().boundingRect(QRect(0, 0, available, 2000), Qt::TextWordWrap, m_text).height() + m.top() +
           m.bottom();
}

void UpdatingWidget::resizeEvent(QResizeEvent* event)
{
    // The limits change only when the height does, so no resize loop starts.
    const int h = heightForWidth(event->size().width());
    const int target = h > 0 ? h : 0;
    if (minimumHeight() != target || maximumHeight() != target) {
        setMinimumHeight(target);
        setMaximumHeight(target);
    }
    QWidget::resizeEvent(event);
}

void UpdatingWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    // Laid out over the whole widget also for a partial repaint, so that a
    // repainted part shows the same wrapping as the rest.
    const QMargins m = contentsMargins();
    const QRect area = rect();
    const int box = percentBoxWidth();
    QPainter p(this);
    const QRect textArea(0, 0, area.width() - m.left() - m.right() - box, area.height());
    const QRect bounds = p.fontMetrics().boundingRect(textArea, Qt::TextWordWrap, m_text);
    p.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
    p.drawText(bounds, Qt::TextWordWrap, m_text);
    p.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
    // The percentage follows the widest wrapped line, not the widget's right edge: with no margins
    // and bounds 80 wide, its box starts at x = 85.
    p.drawText(QRect(m.left() + bounds.width() + 5, 0, box, area.height()), Qt::AlignCenter, m_percentText);
}
