/*
 * Adds a panel with a reset button to the calendar's own layout and turns the button and a click
 * on a date into two signals without arguments. It changes no date on a reset; that is left to the
 * receiver.
 */
#include "ui/customcalendarwidget.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>

CustomCalendarWidget::CustomCalendarWidget(QWidget* parent)
    : QCalendarWidget(parent)
{
    m_resetPanel = new QWidget(this);
    auto* row = new QHBoxLayout(m_resetPanel);
    row->setContentsMargins(10, 10, 10, 10);
    m_resetButton = new QPushButton(tr("Reset"), m_resetPanel);
    row->addWidget(m_resetButton, 0, Qt::AlignRight);
    layout()->addWidget(m_resetPanel);
    connect(m_resetButton, &QPushButton::clicked, this, &CustomCalendarWidget::dateResetted);
    connect(this, &QCalendarWidget::clicked, this, &CustomCalendarWidget::dateSetted);
}

void CustomCalendarWidget::setResetButtonText(const QString& text)
{
    m_resetButton->setText(text);
}

void CustomCalendarWidget::setResetButtonEnabled(bool enabled)
{
    m_resetButton->setEnabled(enabled);
}

QSize CustomCalendarWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize CustomCalendarWidget::minimumSizeHint() const
{
    const QSize base = QCalendarWidget::minimumSizeHint();
    // The base hint does not count the added panel: 200 x 150 with a panel 40 high gives 200 x
    // 190.
    return QSize(base.width(), base.height() + m_resetPanel->minimumSizeHint().height());
}
