/*
 * Stacks three pages in one place: the content at index 0, the dimming overlay at 1 and the
 * progress row at 2. Starting disables the content and raises the other two above it; stopping
 * reverses this. The current index of the stack doubles as the running state.
 */
#include "ui/dotanimatedwidgetcontainer.h"

#include "ui/dotanimatedlabel.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>

DotAnimatedWidgetContainer::DotAnimatedWidgetContainer(QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
{
    setContentsMargins(0, 0, 0, 0);

    m_overlay = new QWidget(this);
    // Without a filled background the overlay would paint nothing, and the half opacity would have
    // nothing to dim.
    m_overlay->setAutoFillBackground(true);
    m_overlay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* dim = new QGraphicsOpacityEffect(m_overlay);
    dim->setOpacity(0.5);
    m_overlay->setGraphicsEffect(dim);
    m_overlay->hide();

    m_dots = new DotAnimatedLabel(this);
    m_dots->setMinimumWidth(100);
    m_dots->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);

    m_textLabel = new QLabel(this);
    m_textLabel->setTextFormat(Qt::PlainText);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_textLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_dots, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_progressRow = new QWidget(this);
    // Setting the layout makes the text label and the dots children of the row, so hiding the row
    // hides both.
    m_progressRow->setLayout(row);
    m_progressRow->hide();

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setStackingMode(QStackedLayout::StackAll);
    m_stack->addWidget(m_content);
    m_stack->addWidget(m_overlay);
    m_stack->addWidget(m_progressRow);
    // StackAll shows every page; only the content is visible while idle.
    m_overlay->hide();
    m_progressRow->hide();
    m_stack->setCurrentIndex(0);
}

DotAnimatedWidgetContainer::~DotAnimatedWidgetContainer()
{
    // The dots are a child widget and still exist here, since Qt deletes children only in the base
    // destructor.
    m_dots->stop();
}

void DotAnimatedWidgetContainer::setText(const QString& text)
{
    m_textLabel->setText(text);
}

void DotAnimatedWidgetContainer::start()
{
    m_content->setEnabled(false);
    m_overlay->show();
    // Selecting a page raises it. Going through 1 and then 2 puts the overlay over the content and
    // the progress row over the overlay.
    m_stack->setCurrentIndex(1);
    m_stack->setCurrentIndex(2);
    m_progressRow->show();
    m_dots->start();
}

void DotAnimatedWidgetContainer::stop()
{
    m_content->setEnabled(true);
    m_overlay->hide();
    m_stack->setCurrentIndex(0);
    m_progressRow->hide();
    m_dots->stop();
}

bool DotAnimatedWidgetContainer::isRunning() const
{
    return m_stack->currentIndex() > 0;
}
