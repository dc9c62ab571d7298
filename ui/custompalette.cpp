/*
 * Fetches the palette record from an object's dynamic property and recognises the event Qt sends
 * when that property changes.
 */
#include "ui/custompalette.h"

#include <QEvent>
#include <QObject>
#include <QVariant>

namespace {

int customPaletteTypeId()
{
    static const int id = qRegisterMetaType<CustomPalettePointer>("CustomPalettePointer");
    return id;
}

} // namespace

CustomPalettePointer customPalette(const QObject* object)
{
    if (!object)
        return {};
    const QVariant value = object->property(customPaletteProperty);
    // An unset property yields an invalid variant, whose type differs too, so absent and foreign
    // values both end as a null record.
    if (value.userType() != customPaletteTypeId())
        return {};
    return value.value<CustomPalettePointer>();
}

bool isCustomPaletteChangeEvent(QEvent* event)
{
    return event && event->type() == QEvent::DynamicPropertyChange &&
           static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == customPaletteProperty;
}
