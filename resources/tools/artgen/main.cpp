// Draws the programs' artwork and writes their alert sounds.
//
//   orvane-artgen <resources directory> [--no-gif]
//
// writes <dir>/images/*.png, *.svg and *.gif and <dir>/sounds/*.wav. The
// animated GIFs are put together from frames by ImageMagick's convert; with
// --no-gif they are skipped (the still pictures need no outside tool).
#include "glyphs.h"
#include "sounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtMath>

#include <cstdio>
#include <functional>

using namespace artgen;

namespace {

using Glyph = std::function<void(Pen)>;

// Painting happens in premultiplied alpha, the format QPainter handles best, on a fully
// transparent start, so areas that `paint` leaves alone or cuts out stay see-through. The result
// goes back to straight ARGB32, where colour and alpha are independent; flattenForGif blends on
// that basis.
QImage render(const QSize& size, const std::function<void(QPainter&)>& paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // The painter has to let go of the image before its pixels are converted.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A glyph mapped onto the centred square of the picture, `margin` pixels
// from its shorter sides.
QImage icon(const QSize& size, double margin, const Glyph& glyph)
{
    return render(size, [&](QPainter& p) {
        // The margin must stay below half the shorter side, or `side` reaches zero and 1.0 / scale
        // has no usable value. For 22 x 22 with margin 2, side is 18, scale 0.18 and the unit
        // handed to the glyph about 5.56.
        const double side = qMin(size.width(), size.height()) - 2 * margin;
        const double scale = side / 100.0;
        // The shift comes before the scaling, so it counts in device pixels. A 13 x 16 picture
        // with margin 0 gets a side of 13 and is moved down by 1.5, which leaves equal strips
        // above and below.
        p.translate((size.width() - side) / 2, (size.height() - side) / 2);
        p.scale(scale, scale);
        glyph(Pen{p, 1.0 / scale});
    });
}

// The glyph is captured by value because the returned function is called after the argument, often
// a temporary, may be gone. The badge is drawn second, as its transparent ring has to be cut out
// of a glyph that is already there.
Glyph withBadge(const Glyph& glyph)
{
    return [glyph](Pen pen) {
        glyph(pen);
        alertBadge(pen);
    };
}

// The suite's emblem: a shield with a ring cut out of it.
void emblem(Pen pen, const QColor& c)
{
    pen.p.fillPath(shieldPath(), c);
    // Centre, radius and width equal those of the SVG `ring` in main, which paints in white what
    // is cut out here. Change both together to keep the still pictures and the tray icon alike.
    cutStroke(pen, circlePath(50, 47, 18), 11);
}

// A document with a round badge at its lower right: a plus on the suite's
// green, or the crossed-out variant when nothing can be dropped.
QImage addFile(const QSize& size, bool crossed)
{
    // The scale follows from the width alone, so sizes must keep the 4:5 proportion of the grid:
    // 64 x 80 gives 1.0 and 32 x 40 gives 0.5. Pens are given in grid units and shrink with the
    // picture.
    return render(size, [&](QPainter& p) {
        const double scale = size.width() / 64.0; // drawn on a 64 x 80 grid
        p.scale(scale, scale);
        const QRectF page(8, 6, 44, 58);
        const QColor line = crossed ? colors::inkFaint : colors::outline;
        p.fillPath(documentPath(page, 14), colors::white);
        p.strokePath(documentPath(page, 14), QPen(line, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The crease of the folded corner: from (38, 6) down to (38, 20) and across to (52, 20).
        // Its 14 units must match the fold passed to documentPath.
        QPainterPath fold(QPointF(page.right() - 14, page.top()));
        fold.lineTo(page.right() - 14, page.top() + 14);
        fold.lineTo(page.right(), page.top() + 14);
        p.strokePath(fold, QPen(line, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (double y : {30.0, 38.0, 46.0})
            p.strokePath([&] { QPainterPath l(QPointF(16, y)); l.lineTo(36, y); return l; }(),
                         QPen(line, 2.5, Qt::SolidLine, Qt::RoundCap));
        const QPointF centre(46, 62);
        // The hole has radius 16 and the disc 13, leaving a transparent ring 3 units wide between
        // page and badge. Cutting must come first, since it would otherwise erase the disc. The
        // hole ends at x 62 and y 78, still inside the grid.
        cut(p, circlePath(centre.x(), centre.y(), 16));
        p.fillPath(circlePath(centre.x(), centre.y(), 13), crossed ? colors::error : colors::brand);
        QPainterPath mark;
        if (crossed) {
            mark = crossMark(centre.x(), centre.y(), 11);
        } else {
            // The second moveTo starts a new subpath, so the two bars of the plus are not joined
            // by a diagonal line.
            mark.moveTo(centre.x(), centre.y() - 7);
            mark.lineTo(centre.x(), centre.y() + 7);
            mark.moveTo(centre.x() - 7, centre.y());
            mark.lineTo(centre.x() + 7, centre.y());
        }
        p.strokePath(mark, QPen(colors::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    });
}

// The emblem of the home dashboard's drop zone: the suite's shield with a
// magnifier, between two pairs of soft waves.
QImage dashboardEmblem()
{
    return render(QSize(94, 76), [](QPainter& p) {
        for (int side : {-1, 1}) {
            for (int i = 0; i < 2; ++i) {
                // Radii 30 and 40 around (47, 38), the middle of the picture. With half the pen
                // width the outer wave reaches 41.75 pixels, which still fits into the 47 on
                // either side.
                const double r = 30 + i * 10;
                const QRectF box(47 - r, 38 - r, 2 * r, 2 * r);
                QPainterPath wave;
                // Qt measures angles in degrees counterclockwise from three o'clock. A 60 degree
                // sweep from 150 is centred on 180, the left side, and one from -30 is centred on
                // 0, the right side.
                const double start = side < 0 ? 150 : -30;
                // arcTo draws a line from the current position to the start of the arc; moving
                // there first keeps a stray line from the origin out of the wave.
                wave.arcMoveTo(box, start);
                wave.arcTo(box, start, 60);
                p.strokePath(wave, QPen(i == 0 ? colors::brandLight : colors::brandLight.lighter(112), 3.5,
                                        Qt::SolidLine, Qt::RoundCap));
            }
        }
        // The uneven scaling is for the shield alone. It maps the design square onto x 21 to 73
        // and y 6 to 70, centred on (47, 38) like the waves; the restore brings back plain pixels
        // for the magnifier.
        p.save();
        p.translate(21, 6);
        p.scale(0.52, 0.64);
        p.fillPath(shieldPath(), colors::brand);
        p.restore();
        QTransform glass;
        glass.translate(33, 21);
        glass.scale(0.28, 0.28);
        // The lens and handle are mapped to pixels by `glass` beforehand, so one unit is one pixel
        // here and the widths 3.6 and 5 are pixels too. The lens centre (41, 41), for example,
        // lands on (44.48, 32.48).
        Pen pen{p, 1.0};
        cutStroke(pen, glass.map(circlePath(41, 41, 26)), 3.6);
        QPainterPath handle(glass.map(QPointF(62, 62)));
        handle.lineTo(glass.map(QPointF(86, 86)));
        cutStroke(pen, handle, 5);
    });
}

// Padlock cut out of the suite's shield: the picture of the credentials dialog.
QImage privacy()
{
    return icon(QSize(64, 64), 2, [](Pen pen) {
        pen.p.fillPath(shieldPath(), colors::brand);
        // The padlock has its own 100-unit square, shrunk to 0.4 and placed inside the shield: the
        // body's x range 14 to 86 becomes 35.6 to 64.4. Mapping the paths instead of scaling the
        // painter leaves the stroke width of 5 in the shield's units.
        QTransform t;
        t.translate(30, 24);
        t.scale(0.4, 0.4);
        QPainterPath arc;
        arc.moveTo(31, 32);
        arc.arcTo(QRectF(31, 13, 38, 38), 180, -180);
        arc.lineTo(69, 46);
        cutStroke(pen, t.map(arc), 5, Qt::FlatCap);
        QPainterPath body;
        body.addRoundedRect(QRectF(14, 42, 72, 52), 10, 10);
        cut(pen.p, t.map(body));
    });
}

// Small triangles and chevrons, drawn on the pixel grid.
QImage triangle(const QSize& size, const QPolygonF& points, const QColor& c)
{
    // No scale is set, so the points are device pixels from the top left corner. Corners on half
    // pixels, such as 6.5, get their soft edge from the antialiasing that render switches on.
    return render(size, [&](QPainter& p) {
        QPainterPath path;
        path.addPolygon(points);
        path.closeSubpath();
        p.fillPath(path, c);
    });
}

// The tree's branch arrows are only 6 pixels wide: set pixel by pixel.
QImage pixelTriangle(bool right)
{
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (int row = 0; row < 3; ++row) {
        // The three bars are 6, 4 and 2 pixels long, each one pixel further along the pointing
        // direction. For the right arrow they are columns at x 1, 2 and 3 starting at y 0, 1 and
        // 2; the down arrow swaps the axes.
        const QRect bar = right ? QRect(1 + row, row, 1, 6 - 2 * row) : QRect(row, 1 + row, 6 - 2 * row, 1);
        p.fillRect(bar, colors::inkSoft);
    }
    return image;
}

// The corners are fractions of the size, while the pen stays 1.8 pixels wide at any size. On 12 x
// 12 the down form runs from (2.4, 4.56) through (6, 8.16) to (9.6, 4.56).
QImage chevron(const QSize& size, bool up)
{
    return render(size, [&](QPainter& p) {
        const double w = size.width(), h = size.height();
        QPainterPath path(QPointF(w * 0.2, up ? h * 0.65 : h * 0.38));
        path.lineTo(w * 0.5, up ? h * 0.35 : h * 0.68);
        path.lineTo(w * 0.8, up ? h * 0.65 : h * 0.38);
        p.strokePath(path, QPen(colors::ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    });
}

QImage plusMinus(bool plus, bool enabled)
{
    // Drawn without antialiasing on whole pixels. An even size of 10 lets bars 2 pixels thick sit
    // exactly in the middle, with one free pixel at both ends.
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QColor c = enabled ? colors::ink : colors::inkFaint;
    p.fillRect(1, 4, 8, 2, c);
    if (plus)
        p.fillRect(4, 1, 2, 8, c);
    return image;
}

QImage dot(const QColor& c)
{
    return render(QSize(12, 12), [&](QPainter& p) {
        // The darker disc is one pixel larger in radius, so what the second disc leaves uncovered
        // forms a thin rim.
        p.fillPath(circlePath(6, 6, 5), c.darker(115));
        p.fillPath(circlePath(6, 6, 4), c);
    });
}

// ---- animations ---------------------------------------------------------------

// GIF has on/off transparency only: edge pixels are blended onto a light
// matte (every look draws these on a light background) and the faint rest
// becomes transparent.
QImage flattenForGif(const QImage& frame)
{
    const QColor matte(0xf2, 0xf1, 0xec);
    // Writing through scanLine detaches the copy, so the caller's frame keeps its pixels even when
    // no conversion was needed.
    QImage out = frame.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = line[x];
            const double a = qAlpha(px) / 255.0;
            // An alpha of 89 (0.349) is dropped and one of 90 (0.353) is blended. The pixel is
            // cleared completely, colour included.
            if (a < 0.35) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // Linear mix of the straight colour with the matte. At alpha 153 (0.6) a red of 47
            // over the matte's 242 gives 47 * 0.6 + 242 * 0.4 = 125. Premultiplied input would
            // count the alpha twice and come out too dark.
            auto mix = [&](int c, int m) { return qRound(c * a + m * (1 - a)); };
            line[x] = qRgba(mix(qRed(px), matte.red()), mix(qGreen(px), matte.green()), mix(qBlue(px), matte.blue()),
                            255);
        }
    }
    return out;
}

// One looping picture. writeGif calls `draw` with 0 to frames - 1 in order, and a full loop lasts
// frames * delayCs hundredths of a second: 12 frames of 8 take 0.96 seconds.
struct Animation
{
    QString name;
    QSize size;
    int frames;
    int delayCs; // hundredths of a second per frame
    // The callback must return to its starting look after `frames` steps. Callbacks that need the
    // count carry their own copy of it, so both numbers have to be changed together.
    std::function<QImage(int frame)> draw;
};

QImage spinner(const QSize& size, double radius, double width, int frame, int frames, bool withGlass)
{
    return render(size, [&](QPainter& p) {
        const QPointF c(size.width() / 2.0, size.height() / 2.0);
        const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
        p.setPen(QPen(colors::inkFaint.lighter(110), width));
        p.drawEllipse(box);
        QPainterPath arc;
        // The arc starts at the top and a falling angle moves it clockwise: frame 3 of 12 starts
        // at 0 degrees, three o'clock. The last frame stops one step short of a full turn, so the
        // loop does not show the first position twice.
        const double start = 90 - 360.0 * frame / frames;
        arc.arcMoveTo(box, start);
        arc.arcTo(box, start, 110);
        p.strokePath(arc, QPen(colors::brand, width, Qt::SolidLine, Qt::RoundCap));
        if (withGlass) {
            QTransform t;
            // The glass is 11 pixels wide (100 units at 0.11), hence half of that, 5.5, is taken
            // off the centre.
            t.translate(c.x() - 5.5, c.y() - 5.5);
            t.scale(0.11, 0.11);
            p.save();
            // setTransform replaces the painter's transform instead of adding to it. That works
            // because render hands over an unscaled painter.
            p.setTransform(t);
            magnifier(Pen{p, 1 / 0.11}, colors::brand);
            p.restore();
        }
    });
}

QImage dotsSpinner(int frame)
{
    return render(QSize(32, 32), [&](QPainter& p) {
        const int dots = 12;
        for (int i = 0; i < dots; ++i) {
            // Adding `dots` keeps the value from going negative before the remainder is taken. In
            // frame 5, dot 5 has age 0, dot 4 age 1 and dot 6 age 11, so the tail lies behind the
            // leading dot. The frame count must equal the 12 dots for a smooth loop.
            const int age = (frame - i + dots) % dots; // 0 is the leading dot
            // The quarter turn taken off puts dot 0 at the top. As y grows downwards, rising
            // indices run clockwise.
            const double a = 2 * M_PI * i / dots - M_PI / 2;
            // Ages 8 to 11 share the lightest grey, and age 4 lies halfway. The limit of 1.0 also
            // keeps the colour parts below within their range.
            const double fade = qMin(1.0, age / 8.0);
            // The fade goes to a light opaque grey and not through alpha, because flattenForGif
            // would make dots below its alpha limit vanish.
            const QColor c = QColor::fromRgbF(colors::ink.redF() + (0.86 - colors::ink.redF()) * fade,
                                              colors::ink.greenF() + (0.855 - colors::ink.greenF()) * fade,
                                              colors::ink.blueF() + (0.83 - colors::ink.blueF()) * fade);
            p.fillPath(circlePath(16 + 11 * qCos(a), 16 + 11 * qSin(a), 2.4), c);
        }
    });
}

// Saves the flattened frames as temporary PNG files and has the outside program join them. On
// failure it returns false with the reason in `error`, which must not be null; printing it is left
// to the caller.
bool writeGif(const QString& path, const Animation& animation, QString* error)
{
    // The directory and its frames are removed when this object goes out of scope, so the function
    // must not return successfully before the conversion has ended.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = QStringLiteral("no temporary directory");
        return false;
    }
    // These settings stand before the file names because they apply to images read after them.
    // Clearing to the background matters as the frames are transparent: without it, earlier arcs
    // would stay visible under later ones. A loop count of 0 repeats forever.
    QStringList args{QStringLiteral("-dispose"), QStringLiteral("Background"), QStringLiteral("-delay"),
                     QString::number(animation.delayCs), QStringLiteral("-loop"), QStringLiteral("0")};
    for (int i = 0; i < animation.frames; ++i) {
        const QString frame = dir.filePath(QStringLiteral("f%1.png").arg(i, 3, 10, QLatin1Char('0')));
        if (!flattenForGif(animation.draw(i)).save(frame, "PNG")) {
            *error = QStringLiteral("cannot write ") + frame;
            return false;
        }
        args << frame;
    }
    args << path;
    QProcess convert;
    convert.start(QStringLiteral("convert"), args);
    // The wait fails when the program cannot be started or takes longer than 60 seconds. The exit
    // code means something only after a normal exit, so that is tested first. If the program did
    // not start, there is no error output and errorString supplies the reason.
    if (!convert.waitForFinished(60000) || convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0) {
        *error = QStringLiteral("convert failed: ") + QString::fromLocal8Bit(convert.readAllStandardError()) +
                 convert.errorString();
        return false;
    }
    return true;
}

// ---- tray icons (SVG) -----------------------------------------------------------

QString svgPath(const QPainterPath& path)
{
    QString d;
    QTextStream out(&d);
    // In the stream's default notation this counts significant digits, not decimals: 12.3456 is
    // written as 12.35.
    out.setRealNumberPrecision(4);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            out << 'M' << e.x << ' ' << e.y << ' ';
        } else if (e.isLineTo()) {
            out << 'L' << e.x << ' ' << e.y << ' ';
        } else if (e.isCurveTo()) {
            // QPainterPath stores a cubic curve as three elements: the first control point, then
            // two data elements with the second control point and the end point. They are read
            // together and the index skips both, so the loop does not meet them on their own.
            const auto c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            out << 'C' << e.x << ' ' << e.y << ' ' << c2.x << ' ' << c2.y << ' ' << end.x << ' ' << end.y << ' ';
            i += 2;
        }
    }
    // Closes the last subpath. The result is used for filling, where SVG closes open subpaths by
    // itself.
    out << 'Z';
    return d.simplified();
}

// The view box spans 100 units, so the shield path and `mark` share the glyphs' design coordinates
// at any display size. `mark` is inserted as it stands and must be well-formed SVG; it follows the
// shield so that it is painted on top.
QByteArray trayIcon(const QColor& shield, const QString& mark)
{
    QString svg;
    QTextStream out(&svg);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"22\" height=\"22\" viewBox=\"0 0 100 100\">\n"
        << "  <path fill=\"" << shield.name() << "\" d=\"" << svgPath(shieldPath()) << "\"/>\n"
        << "  " << mark << "\n"
        << "</svg>\n";
    return svg.toUtf8();
}

// ---- output -----------------------------------------------------------------

bool save(const QImage& image, const QString& path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// Replaces an existing file. A write that takes fewer bytes than given counts as a failure, just
// like a file that cannot be opened.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

// Exit codes: 0 when the requested output was written, 1 when a directory or file failed, 2 for
// wrong arguments.
int main(int argc, char** argv)
{
    // An application object without a GUI is enough for painting paths on a QImage, so no display
    // is needed. Drawing text would require QGuiApplication.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool gifs = !args.contains(QStringLiteral("--no-gif"));
    // Keeps arguments whose first character is not a dash. Options and empty strings drop out, and
    // exactly one directory must remain.
    const QStringList dirs = QStringList(args).filter(QRegExp(QStringLiteral("^[^-]")));
    if (dirs.size() != 1) {
        std::fprintf(stderr, "usage: orvane-artgen <resources directory> [--no-gif]\n");
        return 2;
    }
    const QDir root(dirs.first());
    const QString images = root.filePath(QStringLiteral("images"));
    const QString sounds = root.filePath(QStringLiteral("sounds"));
    // mkpath also succeeds when the directory is already there, so the tool can be run again over
    // its earlier output.
    if (!QDir().mkpath(images) || !QDir().mkpath(sounds)) {
        std::fprintf(stderr, "cannot create the output directories\n");
        return 1;
    }

    // Pictures are gathered in memory and written in one loop further down, which keeps the error
    // handling in a single place.
    QList<QPair<QString, QImage>> pictures;
    auto add = [&](const QString& name, const QImage& image) { pictures.append({name, image}); };

    // Navigation: the grey glyph of a tool, and its green one while it is shown.
    const QList<QPair<QString, Glyph>> tools = {
        {QStringLiteral("home"), [](Pen p) { home(p, colors::inkSoft); }},
        {QStringLiteral("quarantine"), [](Pen p) { quarantine(p, colors::inkSoft); }},
        {QStringLiteral("scanner"), [](Pen p) { magnifier(p, colors::inkSoft); }},
        {QStringLiteral("guard"), [](Pen p) { guard(p, colors::inkSoft); }},
        {QStringLiteral("gate"), [](Pen p) { globe(p, colors::inkSoft); }},
        {QStringLiteral("threat"), [](Pen p) { bug(p, colors::inkSoft); }},
        {QStringLiteral("update"), [](Pen p) { updateArrows(p, colors::inkSoft); }},
        {QStringLiteral("srv_messages"), [](Pen p) { envelope(p, colors::inkSoft); }},
        {QStringLiteral("settings"), [](Pen p) { gear(p, colors::inkSoft); }},
        {QStringLiteral("help"), [](Pen p) { help(p, colors::inkSoft); }},
    };
    for (const auto& tool : tools) {
        const Glyph grey = tool.second;
        add(QStringLiteral("i22_%1_0.png").arg(tool.first), icon(QSize(22, 22), 2, grey));
        // The same glyph in the suite's green: recolour the grey drawing.
        QImage green = icon(QSize(22, 22), 2, grey);
        QPainter p(&green);
        // SourceIn takes the colour from the fill and the coverage from the picture, so soft edges
        // and cut-outs survive the recolouring.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(green.rect(), colors::brand);
        p.end();
        add(QStringLiteral("i22_%1_1.png").arg(tool.first), green);
    }
    add(QStringLiteral("i22_ready.png"), icon(QSize(22, 22), 2, [](Pen p) { okDisc(p, colors::ok); }));
    add(QStringLiteral("i22_threat.png"), icon(QSize(22, 22), 2, [](Pen p) { alertDisc(p, colors::alert); }));
    add(QStringLiteral("i22_warning.png"), icon(QSize(22, 22), 1, [](Pen p) { warningTriangle(p, colors::warning); }));
    add(QStringLiteral("i22_filter.png"), icon(QSize(22, 22), 3, [](Pen p) { funnel(p, colors::ink); }));

    // Component tiles and badges: green while fine, grey with an orange badge on alert.
    const QList<QPair<QString, std::function<void(Pen, const QColor&)>>> components = {
        {QStringLiteral("guard"), guard},
        {QStringLiteral("gate"), globe},
        {QStringLiteral("scanner"), magnifier},
        {QStringLiteral("update"), [](Pen p, const QColor& c) { updateArrows(p, c); }},
    };
    // The glyph functions keep their colour parameter here because each is drawn in two colours.
    // updateArrows needs a lambda around it: its default rotation is not part of the function's
    // type, so it does not fit a two-argument callback.
    for (const auto& component : components) {
        const auto glyph = component.second;
        add(QStringLiteral("i28_%1.png").arg(component.first),
            icon(QSize(28, 28), 2, [glyph](Pen p) { glyph(p, colors::brand); }));
        add(QStringLiteral("i28_%1_alert.png").arg(component.first),
            icon(QSize(28, 28), 2, withBadge([glyph](Pen p) { glyph(p, colors::inkSoft); })));
    }
    add(QStringLiteral("i28_full.png"), icon(QSize(28, 28), 2, [](Pen p) { drive(p, colors::brand); }));
    add(QStringLiteral("i28_ok.png"), icon(QSize(28, 28), 2, [](Pen p) { okDisc(p, colors::ok); }));
    add(QStringLiteral("i28_warning.png"), icon(QSize(28, 28), 1, [](Pen p) { warningTriangle(p, colors::warning); }));
    add(QStringLiteral("i28_error.png"), icon(QSize(28, 28), 2, [](Pen p) { errorDisc(p, colors::error); }));

    // Settings tabs.
    const QList<QPair<QString, std::function<void(Pen, const QColor&)>>> tabs = {
        {QStringLiteral("base"), sliders},     {QStringLiteral("scanner"), magnifier},
        {QStringLiteral("guard"), guard},      {QStringLiteral("gate"), globe},
        {QStringLiteral("exclusion"), exclusion}, {QStringLiteral("planner"), clockFace},
        {QStringLiteral("network"), network},  {QStringLiteral("mode"), centralServer},
        {QStringLiteral("cloud"), cloud},
    };
    for (const auto& tab : tabs) {
        const auto glyph = tab.second;
        add(QStringLiteral("i30_%1.png").arg(tab.first),
            icon(QSize(30, 30), 3, [glyph](Pen p) { glyph(p, colors::ink); }));
    }

    // Scan cards.
    add(QStringLiteral("i20_calendar.png"), icon(QSize(20, 20), 1, [](Pen p) { calendar(p, colors::ink); }));
    add(QStringLiteral("i20_card_threat.png"), icon(QSize(20, 20), 1, [](Pen p) { alertDisc(p, colors::alert); }));
    add(QStringLiteral("i20_card_check.png"), icon(QSize(20, 20), 1, [](Pen p) { okDisc(p, colors::ok); }));
    add(QStringLiteral("i20_card_aborted.png"), icon(QSize(20, 20), 1, [](Pen p) { stopDisc(p, colors::neutral); }));
    add(QStringLiteral("i20_card_warning.png"),
        icon(QSize(20, 20), 0.5, [](Pen p) { warningTriangle(p, colors::warning); }));
    add(QStringLiteral("i15_card_scanner.png"), icon(QSize(15, 15), 0.5, [](Pen p) { magnifier(p, colors::brand); }));
    add(QStringLiteral("i15_card_full.png"), icon(QSize(15, 15), 0.5, [](Pen p) { drive(p, colors::brand); }));
    add(QStringLiteral("i15_card_custom.png"), icon(QSize(15, 15), 0.5, [](Pen p) { folder(p, colors::brand); }));

    // Tray menu entries.
    add(QStringLiteral("i16_menu_guard.png"), icon(QSize(16, 16), 1, [](Pen p) { guard(p, colors::brand); }));
    add(QStringLiteral("i16_menu_guard_alert.png"), icon(QSize(16, 16), 1, [](Pen p) { guard(p, colors::alert); }));
    add(QStringLiteral("i16_menu_gate.png"), icon(QSize(16, 16), 1, [](Pen p) { globe(p, colors::brand); }));
    add(QStringLiteral("i16_menu_gate_alert.png"), icon(QSize(16, 16), 1, [](Pen p) { globe(p, colors::alert); }));
    add(QStringLiteral("i16_menu_update.png"), icon(QSize(16, 16), 1, [](Pen p) { updateArrows(p, colors::brand); }));
    add(QStringLiteral("i16_menu_update_alert.png"),
        icon(QSize(16, 16), 1, [](Pen p) { updateArrows(p, colors::alert); }));
    add(QStringLiteral("gray_icon_16px.png"), icon(QSize(16, 16), 0.5, [](Pen p) { emblem(p, colors::inkSoft); }));
    add(QStringLiteral("i48_orvane_gray.png"), icon(QSize(48, 48), 2, [](Pen p) { emblem(p, colors::inkSoft); }));

    // Threat and quarantine rows, list states, small controls.
    add(QStringLiteral("i13_archive.png"), icon(QSize(13, 16), 0, [](Pen p) { box(p, colors::archive); }));
    add(QStringLiteral("i13_quarantine.png"), icon(QSize(13, 16), 0, [](Pen p) { quarantine(p, colors::ink); }));
    add(QStringLiteral("i12-connection-ok.png"), dot(colors::ok));
    add(QStringLiteral("i12-connection-warning.png"), dot(colors::warning));
    add(QStringLiteral("i12-connection-error.png"), dot(colors::error));
    add(QStringLiteral("i10_plus.png"), plusMinus(true, true));
    add(QStringLiteral("i10_plus_disabled.png"), plusMinus(true, false));
    add(QStringLiteral("i10_minus.png"), plusMinus(false, true));
    add(QStringLiteral("i10_minus_disabled.png"), plusMinus(false, false));
    // The pictures are smaller than the numbers in their names: 11, 16 and 22 pixels for 16, 24
    // and 32.
    add(QStringLiteral("not_allowed_for16px.png"), icon(QSize(11, 11), 0, [](Pen p) { notAllowed(p, colors::error); }));
    add(QStringLiteral("not_allowed_for24px.png"), icon(QSize(16, 16), 0, [](Pen p) { notAllowed(p, colors::error); }));
    add(QStringLiteral("not_allowed_for32px.png"), icon(QSize(22, 22), 0, [](Pen p) { notAllowed(p, colors::error); }));
    add(QStringLiteral("show_hidden.png"), icon(QSize(16, 16), 1, [](Pen p) { eye(p, colors::ink); }));
    add(QStringLiteral("lock_close.png"), icon(QSize(28, 28), 3, [](Pen p) { padlock(p, colors::ink, false); }));
    add(QStringLiteral("lock_open.png"), icon(QSize(28, 28), 3, [](Pen p) { padlock(p, colors::brand, true); }));
    add(QStringLiteral("lock_privacy.png"), privacy());
    add(QStringLiteral("i70-warning.png"), icon(QSize(70, 70), 3, [](Pen p) { warningTriangle(p, colors::warning); }));

    // Drop areas.
    add(QStringLiteral("img_add-file_b.png"), addFile(QSize(64, 80), false));
    add(QStringLiteral("img_add-file_s.png"), addFile(QSize(32, 40), false));
    add(QStringLiteral("img_add-file_sx.png"), addFile(QSize(32, 40), true));
    add(QStringLiteral("img_corvel.png"), dashboardEmblem());

    // Arrows.
    add(QStringLiteral("arrow_down_small.png"), pixelTriangle(false));
    add(QStringLiteral("arrow_right_small.png"), pixelTriangle(true));
    add(QStringLiteral("arrow_dropdown.png"),
        triangle(QSize(7, 16), QPolygonF({QPointF(0, 6.5), QPointF(7, 6.5), QPointF(3.5, 10)}), colors::ink));
    add(QStringLiteral("ctl-arrow-right.png"),
        triangle(QSize(10, 10), QPolygonF({QPointF(3, 1), QPointF(8, 5), QPointF(3, 9)}), colors::ink));
    add(QStringLiteral("ctl-arrow-down.png"),
        triangle(QSize(10, 10), QPolygonF({QPointF(1, 3), QPointF(9, 3), QPointF(5, 8)}), colors::ink));
    add(QStringLiteral("arrow_down.png"), chevron(QSize(12, 12), false));
    add(QStringLiteral("arrow_up.png"), chevron(QSize(12, 12), true));

    bool ok = true;
    // The save stands left of && so that it runs even after an earlier failure; with the operands
    // swapped, one bad file would keep the rest from being written. The same order is used for the
    // SVG and sound files.
    for (const auto& picture : pictures)
        ok = save(picture.second, QDir(images).filePath(picture.first)) && ok;

    // Tray icons: white marks over the shield, for light and dark panels alike.
    const QString ring = QStringLiteral("<circle cx=\"50\" cy=\"47\" r=\"18\" fill=\"none\" stroke=\"#ffffff\" "
                                        "stroke-width=\"11\"/>");
    // The round caps add 6 units to the bar, so it covers y 22 to 61. The dot begins at 64,
    // leaving a gap of 3.
    const QString exclamation =
        QStringLiteral("<path d=\"M50 28 L50 55\" stroke=\"#ffffff\" stroke-width=\"12\" stroke-linecap=\"round\"/>"
                       "<circle cx=\"50\" cy=\"71\" r=\"7\" fill=\"#ffffff\"/>");
    // The strokes cross at (50, 47), the centre of the ring, so both marks sit at the same place
    // on the shield.
    const QString cross = QStringLiteral("<path d=\"M36 33 L64 61 M64 33 L36 61\" stroke=\"#ffffff\" "
                                         "stroke-width=\"12\" stroke-linecap=\"round\"/>");
    ok = writeFile(QDir(images).filePath(QStringLiteral("i22.svg")), trayIcon(colors::brand, ring)) && ok;
    ok = writeFile(QDir(images).filePath(QStringLiteral("i22_alert.svg")), trayIcon(colors::alert, exclamation)) && ok;
    ok = writeFile(QDir(images).filePath(QStringLiteral("i22_error.svg")), trayIcon(colors::error, cross)) && ok;

    if (gifs) {
        const QList<Animation> animations = {
            {QStringLiteral("model_preloader.gif"), QSize(32, 32), 12, 8, [](int f) { return dotsSpinner(f); }},
            {QStringLiteral("scanner_preloader.gif"), QSize(20, 20), 12, 6,
             [](int f) { return spinner(QSize(20, 20), 7.5, 2.6, f, 12, false); }},
            {QStringLiteral("scanner_loader.gif"), QSize(22, 22), 16, 5,
             [](int f) { return spinner(QSize(22, 22), 9, 2.4, f, 16, true); }},
            {QStringLiteral("i28_updating.gif"), QSize(28, 28), 12, 7,
             [](int f) {
                 // Twelve steps of 15 degrees make half a turn, so the loop closes without a jump
                 // only while the glyph looks the same after 180 degrees.
                 return icon(QSize(28, 28), 2, [f](Pen p) { updateArrows(p, colors::brand, -15.0 * f); });
             }},
        };
        for (const Animation& animation : animations) {
            QString error;
            // A failed animation is reported and remembered, and the remaining ones are still
            // tried.
            if (!writeGif(QDir(images).filePath(animation.name), animation, &error)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(animation.name), qPrintable(error));
                ok = false;
            }
        }
    }

    // Sounds are written with --no-gif as well, since that option skips only the animations.
    for (const Sound& sound : alertSounds())
        ok = writeFile(QDir(sounds).filePath(sound.name), wavFile(sound.samples)) && ok;

    return ok ? 0 : 1;
}
