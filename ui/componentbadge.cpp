/*
 * Paints one of two icons, chosen by the alert flag, with images and palette taken from the
 * palette record. Each change of the record reloads both icons through updateStyle(), so
 * setAlert() only has to ask for a repaint.
 */
#include "ui/componentbadge.h"

#include "resources/images.h"
#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QEvent>
#include <QPainter>

ComponentBadge::ComponentBadge(const QString& image, const QString& alertImage, QWidget* parent)
    : QWidget(parent)
    , m_image(image)
    , m_alertImage(alertImage)
{
    setContentsMargins(0, 0, 0, 0);
    setFixedSize(m_iconSize);
    updateStyle();
}

void ComponentBadge::setAlert(bool alert)
{
    m_alert = alert;
    update();
}

void ComponentBadge::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    // Until a record is attached both icons stay null, and paintEvent() draws nothing.
    if (!record)
        return;
    setPalette(record->palette());
    m_icon = orv::loadIcon(record->imagePath().arg(m_image));
    m_alertIcon = orv::loadIcon(record->imagePath().arg(m_alertImage));
}

bool ComponentBadge::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QWidget::event(event);
}

void ComponentBadge::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const QIcon& icon = m_alert ? m_alertIcon : m_icon;
    if (icon.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, icon.pixmap(m_iconSize, isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off));
}
