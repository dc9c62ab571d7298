#include "resources/images.h"

#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QPixmap>
#include <QPixmapCache>

namespace {

QByteArray formatOf(const QString& path)
{
    return QFileInfo(path).suffix().toLower().toLatin1();
}

bool isSvg(const QString& path)
{
    return formatOf(path) == "svg";
}

} // namespace

namespace orv {

QImage loadImage(const QString& path)
{
    QImageReader reader(path, formatOf(path));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap loadPixmap(const QString& path)
{
    const QString key = QStringLiteral("orv:") + path;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(loadImage(path));
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon loadIcon(const QString& path)
{
    // The SVG icon engine draws at every size; it is the only plugin an SVG
    // icon loads.
    if (isSvg(path))
        return QFileInfo::exists(path) ? QIcon(path) : QIcon();
    const QPixmap pixmap = loadPixmap(path);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QMovie* loadMovie(const QString& path, QObject* parent)
{
    // Without a format Qt asks the plugin its name's ending names (GIF),
    // and that plugin only; with one it would ask the plugins in turn.
    return new QMovie(path, QByteArray(), parent);
}

} // namespace orv
