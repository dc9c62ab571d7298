/*
 * Keeps a scrolling column of scan cards, newest on top, with a map from task id to card beside
 * the layout. A started scan adds a card, a changed id moves its map entry, and a close drops the
 * card and reports when none is left. Layout and map have to change together, which is why removal
 * goes through dropCard().
 */
#include "scan/pages/multiscanwidget.h"

#include "scan/pages/scaninfowidget.h"

#include <QAction>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The column of cards. It draws the cards' shadows behind them (a soft edge
// of 3 pixels, 1 pixel down): a graphics effect on each card would render
// and blur the whole card again at every frame of its animated strip.
class CardColumn : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        for (const QObject* child : children()) {
            const auto* card = qobject_cast<const ScanInfoWidget*>(child);
            // A dropped card stays a child until its deferred deletion; being hidden, it casts no
            // shadow meanwhile.
            if (!card || card->isHidden())
                continue;
            const QRect rect = card->geometry().translated(0, 1);
            for (int spread = 3; spread >= 1; --spread) {
                // Integer division gives alpha 16, 22 and 38 for spreads 3, 2 and 1. The
                // rectangles overlap, so the shadow darkens towards the card's edge.
                painter.setBrush(QColor(0, 0, 0, 114 / (2 * spread + 1)));
                painter.drawRoundedRect(QRectF(rect).adjusted(-spread, -spread, spread, spread), spread, spread);
            }
        }
    }
};

} // namespace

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

    m_content = new CardColumn(m_scrollArea);
    m_cardsLayout = new QVBoxLayout(m_content);
    m_cardsLayout->setContentsMargins(18, 6, 18, 10);
    m_cardsLayout->setSpacing(9);
    m_cardsLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // The stretch takes the spare height below the cards. New cards go in at index 0, so it stays
    // last.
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
        // The spacer item has no widget, so the cast yields null and skips it.
        if (auto* card = qobject_cast<ScanInfoWidget*>(m_cardsLayout->itemAt(i)->widget()))
            out << card;
    }
    return out;
}

void MultiScanWidget::onScanStatrted(ScanningModelPtr model)
{
    if (!model)
        return;
    // Keyed by the id's 32-bit unsigned value, the form in which the card's close signal carries
    // it: -1 becomes 4294967295. Read before the model is moved into the card.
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
    // Also reached for an unknown id, so closing with no cards present still emits the signal.
    if (m_cards.isEmpty())
        emit closeScanWidget();
}

void MultiScanWidget::onScanIdChanged(qlonglong taskId, qlonglong newTaskId)
{
    // Taken out first, so dropping a card already held under the new id leaves this entry alone.
    // An unknown old id changes nothing.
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
    // Searched by card, not by id, so no entry is left pointing at a card about to be deleted.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (it.value() == card)
            it = m_cards.erase(it);
        else
            ++it;
    }
    card->hide();
    // Deferred because the call may come from the card's own closeScanWidget signal, with the card
    // still on the call stack.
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
    // Without this Qt would not paint the palette's window brush, and the shadow rectangles,
    // filled across the card's whole area, would show through.
    widget->setAutoFillBackground(true);
    // The shadow is the column's (CardColumn).
}
