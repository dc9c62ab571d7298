/*
 * Keeps the full text in the base label and a shortened copy for painting. The copy is recomputed
 * when the text, the width or the font changes, and the tool tip is set along with it.
 */
#include "ui/elidedlabel.h"

#include "ui/widgethelpers.h"

#include <QPainter>
#include <QResizeEvent>

ElidedLabel::ElidedLabel(QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
    init();
}

// The shortened copy is not made here; it comes with the resize event that Qt delivers before the
// first show.
ElidedLabel::ElidedLabel(const QString& text, QWidget* parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
{
    init();
}

ElidedLabel::ElidedLabel(const QString& text, Qt::TextElideMode mode, QWidget* parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
    , m_elideMode(mode)
{
    init();
}

void ElidedLabel::init()
{
    setTextFormat(Qt::PlainText);
    // With the ignored policy a layout may make the label narrower than its text, which is what
    // makes eliding necessary.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text)
{
    QLabel::setText(text);
    updateElidedText(width());
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::updateElidedText(int width)
{
    // Measured as painted: literally, so an '&' in a file name counts.
    m_elidedText = QFontMetrics(font()).elidedText(text(), m_elideMode, width);
    // The tool tip carries the full text only when something was cut off, and is cleared
    // otherwise.
    setToolTip(m_elidedText == text() ? QString() : orv::plainTextToolTip(text()));
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateElidedText(event->size().width());
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new font (the look's scale, the desktop's font) measures anew.
    if (event->type() == QEvent::FontChange)
        updateElidedText(width());
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    // Without eliding, the base class paints the full text itself.
    if (m_elideMode == Qt::ElideNone) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.drawText(rect(), int(alignment()), m_elidedText);
}
