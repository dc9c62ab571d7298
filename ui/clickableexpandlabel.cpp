/*
 * A text with an arrow that switches between expanded and collapsed on a mouse press or an
 * activation key. Both inputs end in toggle(), which flips the state, updates the arrow and then
 * signals the change; showing or hiding any content is left to the receivers.
 */
#include "ui/clickableexpandlabel.h"

#include "resources/images.h"
#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

ClickableExpandLabel::ClickableExpandLabel(QWidget* parent)
    : QWidget(parent)
{
    setContentsMargins(0, 5, 0, 5);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_arrowLabel = new QLabel(this);
    m_arrowLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_textLabel = new QLabel(this);
    m_textLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // Markup in the text is shown literally.
    m_textLabel->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(10);
    layout->addWidget(m_arrowLabel);
    layout->addWidget(m_textLabel);
    layout->addSpacing(10);
    // Focus by Tab or click is needed for the key handling and the focus frame below.
    setFocusPolicy(Qt::StrongFocus);
    updateStyle();
}

void ClickableExpandLabel::setText(const QString& text)
{
    m_textLabel->setText(text);
}

void ClickableExpandLabel::showArrow()
{
    m_arrowLabel->setPixmap(m_expanded ? m_expandedArrow : m_collapsedArrow);
}

void ClickableExpandLabel::toggle()
{
    m_expanded = !m_expanded;
    // The arrow changes before the signal, so receivers already see the new state.
    showArrow();
    if (m_expanded)
        emit expanded();
    else
        emit redused();
}

void ClickableExpandLabel::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    setPalette(record->palette());
    m_collapsedArrow = orv::loadPixmap(record->imagePath().arg(QStringLiteral("ctl-arrow-right.png")));
    m_expandedArrow = orv::loadPixmap(record->imagePath().arg(QStringLiteral("ctl-arrow-down.png")));
    // The label keeps its own copy of the pixmap, so newly loaded arrows must be set again.
    showArrow();
}

bool ClickableExpandLabel::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QWidget::event(event);
}

void ClickableExpandLabel::mousePressEvent(QMouseEvent* event)
{
    // Any mouse button toggles.
    Q_UNUSED(event)
    toggle();
}

void ClickableExpandLabel::keyPressEvent(QKeyEvent* event)
{
    if (hasFocus() && isActivationKey(event->key())) {
        toggle();
        // A handled key stops here; others go on to QWidget.
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClickableExpandLabel::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}
