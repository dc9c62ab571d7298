/*
 * Switches a line edit between its normal painting and a stand-alone text drawn in the same frame.
 * The visibility flag decides both what is painted and which text the tool tip measures, while the
 * edit's own text stays untouched.
 */
#include "ui/customlineedit.h"

#include "ui/widgethelpers.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QToolTip>

CustomLineEdit::CustomLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void CustomLineEdit::setEmptyText(const QString& text)
{
    m_emptyText = text;
}

void CustomLineEdit::setEmptyTextVisible(bool visible)
{
    m_emptyTextVisible = visible;
    update();
}

bool CustomLineEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString shown = m_emptyTextVisible ? m_emptyText : text();
        const QMargins margins = textMargins();
        // The 5 extra pixels make the tool tip appear slightly before the text really fills the
        // field.
        const int needed = QFontMetrics(font()).boundingRect(shown).width() + margins.left() + margins.right() + 5;
        if (needed > contentsRect().width()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), orv::plainTextToolTip(shown), this);
        } else {
            // An empty text hides a tool tip that is still showing. Ignoring the event lets Qt
            // offer it to the parent widget, even though true is returned.
            QToolTip::showText(QPoint(), QString());
            event->ignore();
        }
        return true;
    }
    return QLineEdit::event(event);
}

void CustomLineEdit::paintEvent(QPaintEvent* event)
{
    if (!m_emptyTextVisible) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    const QMargins margins = textMargins();
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
    const QRect c = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int fh = p.fontMetrics().height();
    QRect r;
    r.setLeft(c.left() + margins.left() + 2);
    r.setRight(c.right() - margins.right() - 2);
    // Centres one line of text vertically. With a content rectangle from 0 to 19, no margins and a
    // font height of 14, the top is (19 - 14 + 2) / 2 = 3.
    r.setTop(c.top() + margins.top() + ((c.bottom() - c.top()) - fh + 2) / 2);
    r.setHeight(fh);
    const Qt::Alignment align = QStyle::visualAlignment(p.layoutDirection(), alignment());
    p.setPen(palette().color(QPalette::Text));
    p.drawText(r, int(align), p.fontMetrics().elidedText(m_emptyText, Qt::ElideRight, r.width()));
}
