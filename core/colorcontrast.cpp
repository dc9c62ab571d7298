/*
 * Undoes the gamma of each channel, weights the channels into a luminance, and compares two
 * luminances as a ratio that is tested against a fixed minimum.
 */
#include "core/colorcontrast.h"

#include <cmath>

namespace {

// WCAG 2.0 threshold (not the 0.04045 of the sRGB standard).
constexpr double kLinearThreshold = 0.03928;
constexpr double kMinimumContrast = 4.5;

} // namespace

double linearizeChannel(double channel)
{
    if (channel <= kLinearThreshold)
        return channel / 12.92;
    return std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(double red, double green, double blue)
{
    return 0.2126 * linearizeChannel(red) + 0.7152 * linearizeChannel(green) + 0.0722 * linearizeChannel(blue);
}

double contrastRatio(const QColor& a, const QColor& b)
{
    // The 0.05 keeps the divisor above zero: white against black gives 1.05 / 0.05 = 21.
    const double la = relativeLuminance(a.redF(), a.greenF(), a.blueF()) + 0.05;
    const double lb = relativeLuminance(b.redF(), b.greenF(), b.blueF()) + 0.05;
    return la > lb ? la / lb : lb / la;
}

bool hasSufficientContrast(const QColor& a, const QColor& b)
{
    return contrastRatio(a, b) >= kMinimumContrast;
}
