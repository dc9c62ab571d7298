/*
 * Draws a combo box whose text may be replaced by a fixed one, and reports the opening and closing
 * of its list. Each paint stores the elided text, which the tool tip handler later compares with
 * the full text to see whether anything was cut off.
 */
#include "ui/customcombobox.h"

#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

CustomComboBox::CustomComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void CustomComboBox::setDisplayText(const QString& text)
{
    m_displayText = text;
    update();
}

QString CustomComboBox::fullText() const
{
    return m_displayText.isEmpty() ? currentText() : m_displayText;
}

void CustomComboBox::showPopup()
{
    m_popupShown = true;
    // Emitted before the list opens, so a directly connected owner can refill the items in time to
    // be shown.
    emit updateModel();
    QComboBox::showPopup();
}

void CustomComboBox::hidePopup()
{
    m_popupShown = false;
    emit userEditFinished();
    QComboBox::hidePopup();
}

void CustomComboBox::refreshPopup()
{
    if (!m_popupShown)
        return;
    // The qualified calls bypass the overrides above, so no signal is emitted and m_popupShown
    // stays true throughout.
    QComboBox::hidePopup();
    QComboBox::showPopup();
}

bool CustomComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString text = fullText();
        if (m_shownText == text) {
            // Nothing was cut off, so no tip is needed; an empty text hides one that may still be
            // showing.
            QToolTip::showText(QPoint(), QString());
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), orv::plainTextToolTip(text), this);
        }
        return true;
    }
    return QComboBox::event(event);
}

void CustomComboBox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (!m_displayText.isEmpty())
        option.currentText = m_displayText;
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    QStyleOptionComboBox copy = option;
    // The style gets no focus flag, because the focus rectangle is drawn separately below.
    copy.state &= ~QStyle::State_HasFocus;
    QPainter p(this);
    style()->drawComplexControl(QStyle::CC_ComboBox, &copy, &p, this);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    m_shownText = p.fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
    copy.currentText = m_shownText;
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        p.setPen(record->palette().color(QPalette::Text));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
    style()->drawControl(QStyle::CE_ComboBoxLabel, &copy, &p, this);
}
