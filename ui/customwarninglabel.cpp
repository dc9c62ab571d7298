/*
 * Wraps a single bordered label in a layout without margins, passes texts down to it and its link
 * signals up.
 */
#include "ui/customwarninglabel.h"

#include "ui/customlabel.h"

#include <QVBoxLayout>

CustomWarningLabel::CustomWarningLabel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_label = new CustomLabel(1, this);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_label);
    // Signal to signal connections let an owner listen to this widget without knowing the inner
    // label.
    connect(m_label, &QLabel::linkActivated, this, &CustomWarningLabel::linkActivated);
    connect(m_label, &QLabel::linkHovered, this, &CustomWarningLabel::linkHovered);
}

void CustomWarningLabel::setText(const QString& text)
{
    m_label->setText(text);
}

void CustomWarningLabel::setLinkText(const QString& prefix, const QString& linkText, const QString& href)
{
    m_label->setLinkText(prefix, linkText, href);
}
