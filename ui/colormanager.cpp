/*
 * Holds three shared palette records and hands them to widgets through a dynamic property.
 * Registering a window installs this object as its event filter and applies a record to the window
 * and its existing children. The filter then passes the property on to children added later and
 * watches them too, so deeper levels are reached the same way. A theme change enters through
 * onThemeChanged(), which updates the contrast flag and the Normal palette and runs applyPalette()
 * on the registered windows.
 */
#include "ui/colormanager.h"

#include "core/colorcontrast.h"
#include "core/logging.h"
#include "core/qtsingleapplication.h"
#include "resources/resources.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace {

// The colour tables by key. An empty entry stands for the record's own
// Window colour (key 36); "red" is Qt::red.
const char* const normalColors[] = {
    "#fbfbf7", "#edece8", "#f9f8f3", "#e5e2da", "#fffeea", "#676767", "#fdd035", "#fff7cc", "#676767", "#e6c000",
    "#c59c71", "#eae8df", "#f48e5c", "#9dd759", "#fcc457", "#9f9f9f", "#ffffff", "#edece8", "#fbfbf7", "#eae8df",
    "#dddacd", "#eae8df", "#ffffff", "#f07746", "red",     "#9f9c9a", "#676767", "#9f9c9a", "#676767", "#fbfbf7",
    "#fbfbf7", "#676767", "#aaaaaa", "#000000", "#ffffff", "#ffffff", "",        "#ffffff", "#ffffff"};

const char* const contrastColors[] = {
    "#000000", "#000000", "#f9f8f3", "#000000", "#ffffff", "#000000", "#6a6765", "#ffffff", "#000000", "#6a6765",
    "#c59c71", "#eae8df", "#f48e5c", "#9dd759", "#fcc457", "#9f9f9f", "#ffffff", "#edece8", "#000000", "#eae8df",
    "#000000", "#6a6765", "#000000", "#ffffff", "red",     "#000000", "#000000", "#000000", "#000000", "#f9f8f3",
    "#f9f8f3", "#000000", "#aaaaaa", "#000000", "#ffffff", "#ffffff", "",        "#ffffff", "#ffffff"};

// An entry's position is its key: the second entry of the third row is key 21, #eae8df in
// normalColors and #6a6765 in contrastColors. A missing or extra string stops the build instead of
// shifting the later colours.
static_assert(sizeof(normalColors) / sizeof(normalColors[0]) == 39, "keys 0 to 38");
static_assert(sizeof(contrastColors) / sizeof(contrastColors[0]) == 39, "keys 0 to 38");

QMap<int, QColor> colorTable(const char* const (&names)[39], const QPalette& base)
{
    QMap<int, QColor> table;
    for (int key = 0; key < 39; ++key) {
        const QLatin1String name(names[key]);
        if (name.isEmpty())
            table.insert(key, base.color(QPalette::Window));
        else if (name == QLatin1String("red"))
            table.insert(key, QColor(Qt::red));
        else
            table.insert(key, QColor(name));
    }
    return table;
}

void setAll(QPalette& palette, QPalette::ColorRole role, const char* color)
{
    palette.setBrush(QPalette::All, role, QBrush(QColor(color), Qt::SolidPattern));
}

// Inactive takes the active colour, so a window that loses the focus looks the same. ButtonText of
// the Custom record, for example, is #676767 in both groups and #9f9c9a when disabled.
void setGroups(QPalette& palette, QPalette::ColorRole role, const char* active, const char* disabled)
{
    palette.setBrush(QPalette::Active, role, QBrush(QColor(active), Qt::SolidPattern));
    palette.setBrush(QPalette::Inactive, role, QBrush(QColor(active), Qt::SolidPattern));
    palette.setBrush(QPalette::Disabled, role, QBrush(QColor(disabled), Qt::SolidPattern));
}

// The record is shared, so what is written here is also seen through the pointer already stored in
// m_palettes. The width serves both the border and the dotted focus pen: 1 for Normal and Custom,
// 2 for Contrast.
CustomPalettePointer fill(const CustomPalettePointer& record, const QString& name, const QPalette& palette,
                          const QMap<int, QColor>& colors, int width)
{
    record->setName(name);
    record->setPalette(palette);
    record->setColors(colors);
    record->setBorderWidth(width);
    // Widgets replace %1 with a file name: i20_calendar.png gives :/images/i20_calendar.png.
    record->setImagePath(QStringLiteral(":/images/%1"));
    record->setFocusPen(QPen(palette.color(QPalette::WindowText), width, Qt::DotLine));
    return record;
}

} // namespace

ColorManager::ColorManager(QObject* parent)
    : QObject(parent)
{
    // The records name images among the compiled-in resources.
    orv::initResources();
    // All three records must exist before a window registers, because applyPalette() dereferences
    // the record it looks up without a check.
    createNormalPalette(QGuiApplication::palette());
    createContrastPalette();
    createCustomPalette();
    m_highContrast = isHighContrast(QGuiApplication::palette());
    if (auto* app = qobject_cast<QtSingleApplication*>(QCoreApplication::instance()))
        connect(app, &QtSingleApplication::themeChanged, this, &ColorManager::onThemeChanged);
}

void ColorManager::createNormalPalette(const QPalette& palette)
{
    auto record = m_palettes.insert(Normal, CustomPalettePointer::create()).value();
    fill(record, QStringLiteral("Normal"), palette, colorTable(normalColors, palette), 1);
}

void ColorManager::createContrastPalette()
{
    auto record = m_palettes.insert(Contrast, CustomPalettePointer::create()).value();
    QPalette palette;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::ButtonText, QBrush(QColor("#000000"), Qt::SolidPattern));
    setAll(palette, QPalette::Button, "#ffffff");
    setAll(palette, QPalette::WindowText, "#000000");
    setAll(palette, QPalette::ToolTipBase, "#fbfbf7");
    setAll(palette, QPalette::ToolTipText, "#000000");
    setAll(palette, QPalette::Text, "#000000");
    setAll(palette, QPalette::WindowText, "#000000");
    setAll(palette, QPalette::Window, "#f9f8f3");
    setAll(palette, QPalette::Base, "#f9f8f3");
    setAll(palette, QPalette::Light, "#f9f8f3");
    setAll(palette, QPalette::Midlight, "#f9f8f3");
    setAll(palette, QPalette::Mid, "#6a6765");
    setAll(palette, QPalette::Dark, "#000000");
    setAll(palette, QPalette::Shadow, "#000000");
    setAll(palette, QPalette::Highlight, "#6a6765");
    setAll(palette, QPalette::HighlightedText, "#ffffff");
    setAll(palette, QPalette::Link, "#42a5f5");
    setAll(palette, QPalette::LinkVisited, "#42a5f5");
    setAll(palette, QPalette::BrightText, "#fbfbf7");
    fill(record, QStringLiteral("Contrast"), palette, colorTable(contrastColors, palette), 2);
}

void ColorManager::createCustomPalette()
{
    auto record = m_palettes.insert(Custom, CustomPalettePointer::create()).value();
    // Roles not set below, such as ToolTipBase and Shadow, keep the values of a
    // default-constructed QPalette.
    QPalette palette;
    setGroups(palette, QPalette::ButtonText, "#676767", "#9f9c9a");
    setGroups(palette, QPalette::WindowText, "#676767", "#9f9c9a");
    setAll(palette, QPalette::Text, "#676767");
    setAll(palette, QPalette::Window, "#fbfbf7");
    setAll(palette, QPalette::Base, "#fbfbf7");
    setAll(palette, QPalette::Light, "#f9f8f3");
    setAll(palette, QPalette::Midlight, "#edece8");
    setAll(palette, QPalette::Mid, "#e5e2da");
    setGroups(palette, QPalette::Button, "#eae8df", "#dddacd");
    setAll(palette, QPalette::Highlight, "#dddacd");
    setAll(palette, QPalette::HighlightedText, "#676767");
    setAll(palette, QPalette::Link, "#42a5f5");
    setAll(palette, QPalette::LinkVisited, "#42a5f5");
    // The Custom look shares the Normal colour table.
    fill(record, QStringLiteral("Custom"), palette, colorTable(normalColors, palette), 1);
}

// Children that exist before this call get the record but no event filter, so objects added under
// them later would go unnoticed; hence the early registration. A null window or a second
// registration is ignored, and the first kind stays.
void ColorManager::registerWidget(QWidget* window, int kind)
{
    if (!window || m_registry.contains(window))
        return;
    window->removeEventFilter(this);
    window->installEventFilter(this);
    m_registry.insert(window, kind);
    // Without this the map would keep a dangling key, which the next theme change would pass to
    // applyPalette().
    connect(window, &QObject::destroyed, this, &ColorManager::onWidgetDestroyed);
    applyPalette(window);
}

// High contrast outranks the kind: a window of kind 1 shows Contrast while the flag is on and
// Custom again after a theme change turns it off. An unregistered window reads as kind 0.
void ColorManager::applyPalette(QWidget* window)
{
    int id = Normal;
    if (m_highContrast)
        id = Contrast;
    else if (m_registry.value(window) == 1)
        id = Custom;
    // Updates stay off until the whole tree has its record, which avoids painting a half-changed
    // look.
    window->setUpdatesEnabled(false);
    window->setPalette(m_palettes.value(id)->palette());
    setPaletteProperty(window, id);
    window->setUpdatesEnabled(true);
}

void ColorManager::setPaletteProperty(QObject* object, int paletteId)
{
    const CustomPalettePointer record = m_palettes.value(paletteId);
    if (customPalette(object) == record) {
        // Same record again: Qt would not report an unchanged property, but
        // the widgets must restyle (the Normal record's palette may be new).
        QDynamicPropertyChangeEvent event(customPaletteProperty);
        QCoreApplication::sendEvent(object, &event);
    } else {
        object->setProperty(customPaletteProperty, QVariant::fromValue(record));
    }
    // The list is a copy, so children that a restyle adds do not disturb the loop.
    const QObjectList children = object->children();
    for (QObject* child : children) {
        // A registered window nested in another keeps its own record.
        if (child->isWidgetType() && m_registry.contains(static_cast<QWidget*>(child)))
            continue;
        setPaletteProperty(child, paletteId);
    }
}

bool ColorManager::isHighContrast(const QPalette& palette)
{
    const bool high = contrastRatio(palette.color(QPalette::Window), palette.color(QPalette::WindowText)) >= 20;
    qCDebug(lcGui) << "Use high contrast theme:" << (high ? "On" : "Off");
    return high;
}

// For a child constructed with its parent, ChildAdded comes while the base class is still under
// construction. The record is therefore in place when a derived constructor runs updateStyle(),
// but the property event sent here cannot reach the derived event() yet, so such constructors must
// make that call themselves.
bool ColorManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType() && m_registry.contains(static_cast<QWidget*>(child)))
            return false;
        child->setProperty(customPaletteProperty, watched->property(customPaletteProperty));
        // Removing first keeps a single installation when a child is added again after a move.
        child->removeEventFilter(this);
        child->installEventFilter(this);
    }
    return false;
}

// The flag and the Normal palette are set before the loop because applyPalette() reads both. The
// Normal pointer itself does not change, so windows already showing that record are restyled by
// the event setPaletteProperty() sends by hand.
void ColorManager::onThemeChanged(const QPalette& palette, bool darkTheme)
{
    Q_UNUSED(darkTheme)
    m_highContrast = isHighContrast(palette);
    m_palettes.value(Normal)->setPalette(palette);
    const QList<QWidget*> windows = m_registry.keys();
    for (QWidget* window : windows)
        applyPalette(window);
}

// A leftover key would also make registerWidget() ignore a new window created at the same address.
void ColorManager::onWidgetDestroyed(QObject* object)
{
    // The widget part of the object is gone already: compare as QObject.
    for (auto it = m_registry.begin(); it != m_registry.end(); ++it) {
        if (static_cast<QObject*>(it.key()) == object) {
            // Erasing invalidates the iterator, so the loop must end here; a key occurs only once
            // in the map.
            m_registry.erase(it);
            return;
        }
    }
}
