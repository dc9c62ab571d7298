#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class CustomPalette;
class QFont;
class QPainter;
class QPalette;

// The activation keys of the keyboard-operated custom widgets: Space, Return
// and Enter.
bool isActivationKey(int key);

namespace orv {

// Points per device pixel of a font. A font that reports a pixel size of 0
// (some desktops hand out such fonts) counts as 96 pixels per 72 points.
double pointsPerPixel(const QFont& font);

// `font` made `pixels` pixels larger (smaller when negative), a pixel being
// measured in `reference`: the "one pixel larger" of the widget set. Works
// for fonts given in points and in pixels alike.
QFont resizedFont(const QFont& font, int pixels, const QFont& reference);

// A length given for the 14-pixel reference font, scaled to the pixel size
// of `font` and truncated: int(pixelSize / 14.0 * length).
int scaledLength(const QFont& font, double length);

// The focus frame of the themed widgets: one rectangle in the record's focus
// pen, inset on every side by the pen's width from the inclusive corners of
// `rect`. `background`, when valid, is the colour the frame is drawn on:
// where the pen's colour would not stand out from it (below 3:1, the least a
// focus indication needs; the high-contrast look's pen is black and so is its
// checked navigation button), the frame takes whichever of the palette's
// WindowText and Window colours contrasts more with it.
void drawFocusFrame(QPainter& painter, const CustomPalette& palette, const QRect& rect,
                    const QColor& background = QColor());

// The style sheets of the themed item views: the selected item of `view`
// (a class name such as "QTreeView") in the palette's highlight colours, and
// the header section under the mouse in its Dark and Light colours.
QString selectedItemStyleSheet(const QString& view, const QPalette& palette);
QString headerHoverStyleSheet(const QPalette& palette);

// A rich-text tool tip that shows `text` literally (file names may contain
// anything, markup included) and still wraps long lines.
QString plainTextToolTip(const QString& text);

} // namespace orv
