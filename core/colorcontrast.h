#pragma once

#include <QColor>

// WCAG 2.0 relative luminance and contrast of colours, the measure behind the
// dark-theme test, the high-contrast look and the focus frame. Channel values
// run from 0 to 1.
double linearizeChannel(double channel);
double relativeLuminance(double red, double green, double blue);
// The contrast ratio of two colours, lighter to darker: 1 for equal colours,
// 21 for black and white.
double contrastRatio(const QColor& a, const QColor& b);
// True when the contrast ratio of the two colours is at least 4.5 (the
// minimum for normal text), whichever of them is the lighter.
bool hasSufficientContrast(const QColor& a, const QColor& b);
