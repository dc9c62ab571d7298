/*
 * Derives widget fonts from the application font and three dynamic properties. registerWidget()
 * styles a widget with its descendants and installs an event filter, which is passed on to
 * children added later and reapplies the font when one of the properties changes. A desktop font
 * change first refreshes the stored sizes and families, then restyles what is in the registry.
 */
#include "ui/fontmanager.h"

#include "core/qtsingleapplication.h"
#include "ui/widgethelpers.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

namespace {

const char* const fontScale = "FontScale";
const char* const fontType = "FontType";
const char* const fontFamily = "FontFamily";

} // namespace

FontManager::FontManager(QObject* parent)
    : QObject(parent)
{
    const QFont font = QApplication::font();
    takeSizes(font);
    m_baseFont.setFamily(font.family());
    updateFamilies();
    if (auto* app = qobject_cast<QtSingleApplication*>(QCoreApplication::instance()))
        connect(app, &QtSingleApplication::fontChanged, this, &FontManager::onFontChanged);
}

void FontManager::takeSizes(const QFont& font)
{
    // QFontInfo reports points even for a font set in pixels, where QFont::pointSizeF() gives -1.
    m_basePointSize = QFontInfo(font).pointSizeF();
    m_pointsPerPixel = orv::pointsPerPixel(font);
}

void FontManager::updateFamilies()
{
    const QString desktop = m_baseFont.family();
    m_families.insert(0, desktop);
    // "Noto Sans" becomes "Noto Serif". "Sans Serif" is handled apart, as the replacement would
    // make it "Serif Serif". If the result is not installed, index 0 keeps the desktop family.
    QString candidate = desktop == QLatin1String("Sans Serif") ? QStringLiteral("Serif") : desktop;
    candidate.replace(QLatin1String("Sans"), QLatin1String("Serif"));
    if (QFontDatabase().families().contains(candidate))
        m_families.insert(0, candidate);
}

void FontManager::registerWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->removeEventFilter(this);
    widget->installEventFilter(this);
    applyFontRecursively(widget);
    if (!m_registry.contains(widget)) {
        m_registry.insert(widget);
        connect(widget, &QObject::destroyed, this, &FontManager::onWidgetDestroyed);
    }
}

void FontManager::applyFont(QWidget* widget)
{
    // Starting from the base font, not the widget's own, keeps repeated calls from adding up. At
    // 10.5 points and 0.75 points per pixel, a scale of 4 gives 13.5 points and -2 gives 9.
    QFont font = m_baseFont;
    const QVariant scale = widget->property(fontScale);
    if (scale.isValid()) {
        // A desktop font too small to report its size gives no usable size.
        const double size = m_basePointSize + scale.toInt() * m_pointsPerPixel;
        if (size > 0)
            font.setPointSizeF(size);
    }
    const QVariant type = widget->property(fontType);
    // isValid() tells a missing property from a stored 0, which stands for bold.
    if (type.isValid()) {
        if (type.toInt() == 0)
            font.setWeight(QFont::Bold);
        else if (type.toInt() == 1)
            font.setStyle(QFont::StyleItalic);
    }
    const QVariant family = widget->property(fontFamily);
    if (family.isValid())
        font.setFamily(m_families.value(family.toInt()));
    widget->setFont(font);
}

void FontManager::applyFontRecursively(QWidget* widget)
{
    applyFont(widget);
    const QList<QWidget*> children = widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        // A registered child is skipped with its whole subtree, since it is styled in its own
        // right; a recursive search could not leave the subtree out.
        if (!m_registry.contains(child))
            applyFontRecursively(child);
    }
}

bool FontManager::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The child may still be under construction, so it is watched but not styled yet.
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        break;
    case QEvent::DynamicPropertyChange:
        if (watched->isWidgetType()) {
            const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
            if (name == fontScale || name == fontType || name == fontFamily)
                applyFont(static_cast<QWidget*>(watched));
        }
        break;
    default:
        break;
    }
    return false;
}

void FontManager::onFontChanged(const QFont& font)
{
    takeSizes(font);
    m_baseFont.setFamily(font.family());
    updateFamilies();
    const QList<QWidget*> widgets = m_registry.values();
    for (QWidget* widget : widgets)
        applyFontRecursively(widget);
}

void FontManager::onWidgetDestroyed(QObject* object)
{
    // The widget part of the object is gone already: compare as QObject.
    for (auto it = m_registry.begin(); it != m_registry.end(); ++it) {
        if (static_cast<QObject*>(*it) == object) {
            // If it stayed in the set, the next font change would use a dangling pointer.
            m_registry.erase(it);
            return;
        }
    }
}
