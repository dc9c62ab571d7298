#include "scan/pages/multiscanwidget.h"

#include "scan/pages/scaninfowidget.h"

#include <QAction>
#include <QGraphicsDropShadowEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

MultiScanWidget::MultiScanWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
{
    auto* layout = new QVBoxLayout(this);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scrollArea);

    m_content = new QWidget(m_scrollArea);
    m_cardsLayout = new QVBoxLayout(m_content);
    m_cardsLayout->setContentsMargins(18, 6, 18, 10);
    m_cardsLayout->setSpacing(9);
    m_cardsLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_cardsLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Maximum, QSizePolicy::Expanding));
    m_scrollArea->setWidget(m_content);

    auto* home = new QAction(this);
    home->setShortcut(QKeySequence(Qt::Key_Home));
    home->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(home, &QAction::triggered, this, &MultiScanWidget::scrollToBegin);
    auto* end = new QAction(this);
    end->setShortcut(QKeySequence(Qt::Key_End));
    end->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(end, &QAction::triggered, this, &MultiScanWidget::scrollToEnd);
    addActions({home, end});
}

QList<ScanInfoWidget*> MultiScanWidget::cards() const
{
    QList<ScanInfoWidget*> out;
    for (int i = 0; i < m_cardsLayout->count(); ++i) {
        if (auto* card = qobject_cast<ScanInfoWidget*>(m_cardsLayout->itemAt(i)->widget()))
            out << card;
    }
    return out;
}

void MultiScanWidget::onScanStatrted(ScanningModelPtr model)
{
    if (!model)
        return;
    const qlonglong taskId = qlonglong(uint(model->taskId()));
    auto* card = new ScanInfoWidget(m_inventory, std::move(model), m_content);
    if (ScanInfoWidget* old = m_cards.value(taskId))
        dropCard(old);
    m_cards.insert(taskId, card);
    decorate(card);
    connect(card, &ScanInfoWidget::goToThreats, this, &MultiScanWidget::goToThreats);
    connect(card, &ScanInfoWidget::closeScanWidget, this, [this](uint id) { onScanClosed(id); });
    m_cardsLayout->insertWidget(0, card);
}

void MultiScanWidget::onScanClosed(qlonglong taskId)
{
    if (ScanInfoWidget* card = m_cards.value(taskId))
        dropCard(card);
    if (m_cards.isEmpty())
        emit closeScanWidget();
}

void MultiScanWidget::onScanIdChanged(qlonglong taskId, qlonglong newTaskId)
{
    ScanInfoWidget* card = m_cards.take(taskId);
    if (!card || taskId == newTaskId) {
        if (card)
            m_cards.insert(taskId, card);
        return;
    }
    if (ScanInfoWidget* old = m_cards.value(newTaskId))
        dropCard(old);
    m_cards.insert(newTaskId, card);
}

void MultiScanWidget::dropCard(ScanInfoWidget* card)
{
    m_cardsLayout->removeWidget(card);
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (it.value() == card)
            it = m_cards.erase(it);
        else
            ++it;
    }
    card->hide();
    card->deleteLater();
}

void MultiScanWidget::scrollToBegin()
{
    m_scrollArea->verticalScrollBar()->setValue(0);
}

void MultiScanWidget::scrollToEnd()
{
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void MultiScanWidget::decorate(ScanInfoWidget* widget)
{
    QPalette white;
    white.setBrush(QPalette::Window, QBrush(QColor(QStringLiteral("#ffffff")), Qt::SolidPattern));
    widget->setPalette(white);
    widget->setAutoFillBackground(true);
    auto* shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(3);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 114));
    widget->setGraphicsEffect(shadow);
}
