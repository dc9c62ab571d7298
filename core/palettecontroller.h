#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

// WCAG 2.0 relative luminance and contrast. Channel values run from 0 to 1.
double linearizeChannel(double channel);
double relativeLuminance(double red, double green, double blue);
// The contrast ratio of two colours, lighter to darker: 1 for equal colours,
// 21 for black and white.
double contrastRatio(const QColor& a, const QColor& b);
// True when the contrast ratio of the two colours is at least 4.5 (the
// minimum for normal text), whichever of them is the lighter.
bool hasSufficientContrast(const QColor& a, const QColor& b);

// The application's palette and whether the desktop theme is dark: light
// window text, which has too little contrast against white, means dark.
class PaletteController : public QObject
{
    Q_OBJECT

public:
    explicit PaletteController(const QPalette& palette, QObject* parent = nullptr);

    void setPalette(const QPalette& palette);
    QPalette palette() const { return m_palette; }
    bool isDarkTheme() const { return m_darkTheme; }

private:
    void updateDarkTheme();

    QPalette m_palette;
    bool m_darkTheme = false;
};
