#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>

// Flat glyphs of the programs' artwork. Every glyph is drawn into a design
// square of 100 x 100 units; the caller maps that square onto the picture.
// `unit` is the number of design units per device pixel, so that strokes can
// be given in pixels and stay crisp at every size.
namespace artgen {

struct Pen
{
    QPainter& p;
    double unit; // design units per device pixel
};

namespace colors {
const QColor ink(0x67, 0x67, 0x67);        // text grey of the custom look
const QColor inkSoft(0x8f, 0x8c, 0x86);    // inactive navigation glyphs
const QColor inkFaint(0xc8, 0xc5, 0xbd);   // disabled glyphs
const QColor outline(0xb3, 0xaf, 0xa4);    // drawn outlines on light panels
const QColor brand(0x2f, 0x93, 0x5f);      // the suite's green
const QColor brandLight(0x9c, 0xd3, 0xaf); // soft accents of the emblem
const QColor ok(0x5f, 0xae, 0x3e);
const QColor alert(0xf0, 0x77, 0x46);      // orange of the counters and badges
const QColor warning(0xe9, 0xa8, 0x1c);
const QColor error(0xd8, 0x43, 0x3b);
const QColor neutral(0x9f, 0x9c, 0x9a);
const QColor archive(0xb0, 0x86, 0x57);
const QColor white(0xff, 0xff, 0xff);
} // namespace colors

// Paths in design units.
QPainterPath shieldPath();
QPainterPath circlePath(double cx, double cy, double r);
QPainterPath trianglePath();      // warning triangle with rounded corners
QPainterPath documentPath(const QRectF& r, double fold);
QPainterPath gearPath();
QPainterPath housePath();
QPainterPath cloudPath();

// Removes the given shape from what is painted so far (a cut-out).
// Stroke widths are in design units, never thinner than 1.3 device pixels.
void cut(QPainter& p, const QPainterPath& path);
void cutStroke(Pen pen, const QPainterPath& path, double width, Qt::PenCapStyle cap = Qt::RoundCap);
void strokePath(Pen pen, const QPainterPath& path, const QColor& color, double width,
                Qt::PenCapStyle cap = Qt::RoundCap);

// Marks drawn inside a disc or a shield, cut out of it.
QPainterPath checkMark(double cx, double cy, double size);
QPainterPath crossMark(double cx, double cy, double size);
void cutExclamation(Pen pen, double cx, double top, double height, double width);

// Glyphs, each filling the design square in one colour.
void home(Pen pen, const QColor& c);
void quarantine(Pen pen, const QColor& c);
void magnifier(Pen pen, const QColor& c);
void guard(Pen pen, const QColor& c);
void globe(Pen pen, const QColor& c);
void bug(Pen pen, const QColor& c);
void updateArrows(Pen pen, const QColor& c, double rotation = 0);
void envelope(Pen pen, const QColor& c);
void gear(Pen pen, const QColor& c);
void help(Pen pen, const QColor& c);
void drive(Pen pen, const QColor& c);
void folder(Pen pen, const QColor& c);
void funnel(Pen pen, const QColor& c);
void calendar(Pen pen, const QColor& c);
void sliders(Pen pen, const QColor& c);
void exclusion(Pen pen, const QColor& c);
void clockFace(Pen pen, const QColor& c);
void network(Pen pen, const QColor& c);
void centralServer(Pen pen, const QColor& c);
void cloud(Pen pen, const QColor& c);
void padlock(Pen pen, const QColor& c, bool open);
void eye(Pen pen, const QColor& c);
void box(Pen pen, const QColor& c);

// Status discs and the warning triangle.
void okDisc(Pen pen, const QColor& c);
void alertDisc(Pen pen, const QColor& c);
void errorDisc(Pen pen, const QColor& c);
void stopDisc(Pen pen, const QColor& c);
void warningTriangle(Pen pen, const QColor& c);
void notAllowed(Pen pen, const QColor& c);

// A small status badge in the lower right corner, separated from the glyph
// below it by a transparent ring.
void alertBadge(Pen pen);

} // namespace artgen
