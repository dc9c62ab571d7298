#pragma once

#include <QString>

class QIcon;
class QImage;
class QMovie;
class QObject;
class QPixmap;

namespace orv {

// The programs' own pictures (":/images/<name>"), read as the format their
// name ends in (png, gif, svg) with format detection off. Asked for a
// picture without a format, Qt 5 loads every image plugin there is, and
// the TIFF, WebP, MNG and colour libraries behind them, only to hear that
// none of them reads PNG: tens of milliseconds at a program's first picture
// and memory it never gives back. This way only the plugin of a format Qt
// does not read itself (GIF, SVG) is loaded, and only once it is needed.

// Null when the file is missing or not a picture of its format.
QImage loadImage(const QString& path);

// As loadImage, kept in the pixmap cache: views may ask for it at every
// paint. GUI thread only, like every pixmap.
QPixmap loadPixmap(const QString& path);

// Null when the file is missing or unreadable, so that a missing picture
// counts as no picture. An SVG stays scalable.
QIcon loadIcon(const QString& path);

// The animation of a GIF, owned by `parent`.
QMovie* loadMovie(const QString& path, QObject* parent = nullptr);

} // namespace orv
