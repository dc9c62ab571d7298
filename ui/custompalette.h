#pragma once

#include <QColor>
#include <QMap>
#include <QMetaType>
#include <QPalette>
#include <QPen>
#include <QSharedPointer>
#include <QString>

class QEvent;
class QObject;

// One look of the programs: the QPalette that themed windows and widgets
// use, the colours that are not palette roles (by key number), the template
// of image resource paths, the focus frame pen and the width of bordered
// labels. Records are shared through QSharedPointer and carried by every
// themed object in its "CustomPalette" dynamic property.
class CustomPalette
{
public:
    const QPalette& palette() const { return m_palette; }
    const QMap<int, QColor>& colors() const { return m_colors; }
    const QString& imagePath() const { return m_imagePath; }
    const QPen& focusPen() const { return m_focusPen; }
    int borderWidth() const { return m_borderWidth; }
    const QString& name() const { return m_name; }

    void setPalette(const QPalette& palette) { m_palette = palette; }
    void setColors(const QMap<int, QColor>& colors) { m_colors = colors; }
    void setImagePath(const QString& imagePath) { m_imagePath = imagePath; }
    void setFocusPen(const QPen& focusPen) { m_focusPen = focusPen; }
    void setBorderWidth(int borderWidth) { m_borderWidth = borderWidth; }
    void setName(const QString& name) { m_name = name; }

private:
    QPalette m_palette;
    QMap<int, QColor> m_colors;
    QString m_imagePath;
    QPen m_focusPen;
    int m_borderWidth = 0;
    QString m_name;
};

typedef QSharedPointer<CustomPalette> CustomPalettePointer;
Q_DECLARE_METATYPE(CustomPalettePointer)

// The name of the dynamic property that carries the record.
constexpr const char* customPaletteProperty = "CustomPalette";

// The record an object carries; null when it carries none.
CustomPalettePointer customPalette(const QObject* object);

// True for the change of the "CustomPalette" dynamic property: a themed
// widget restyles before it hands such an event on.
bool isCustomPaletteChangeEvent(QEvent* event);
