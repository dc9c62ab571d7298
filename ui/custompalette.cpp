#include "ui/custompalette.h"

#include <QEvent>
#include <QObject>
#include <QVariant>
#include <QtMath>

namespace {

int customPaletteTypeId()
{
    static const int id = qRegisterMetaType<CustomPalettePointer>("CustomPalettePointer");
    return id;
}

double linearised(double c)
{
    return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

} // namespace

CustomPalettePointer customPalette(const QObject* object)
{
    if (!object)
        return {};
    const QVariant value = object->property(customPaletteProperty);
    if (value.userType() != customPaletteTypeId())
        return {};
    return value.value<CustomPalettePointer>();
}

bool isCustomPaletteChangeEvent(QEvent* event)
{
    return event && event->type() == QEvent::DynamicPropertyChange &&
           static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == customPaletteProperty;
}

double relativeLuminance(double red, double green, double blue)
{
    return 0.2126 * linearised(red) + 0.7152 * linearised(green) + 0.0722 * linearised(blue);
}
