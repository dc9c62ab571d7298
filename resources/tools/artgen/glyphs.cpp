/*
 * Draws single-colour icons from vector paths on a grid of about 100 by 100 units centred on (50,
 * 50). One group of functions builds outlines, the other fills or strokes them and then erases
 * details with the cut functions. Erasing removes everything drawn so far under the shape, so the
 * order of calls matters: what lies behind comes first, then the gap, then the part in front. The
 * painter is expected to be scaled to the grid and to paint on a surface with an alpha channel,
 * where cuts become transparent. Strokes share a minimum width that depends on the pen's unit.
 */
#include "glyphs.h"

#include <QPainterPathStroker>
#include <QtMath>

#include <algorithm>

namespace artgen {

namespace {

double strokeWidth(const Pen& pen, double width)
{
    // Keeps thin lines visible in small icons: the unit is the size of one pixel on the grid. At
    // 16 pixels it is 6.25, so the floor is 8.125 and a line of width 7 is drawn at 8.125.
    return std::max(width, 1.3 * pen.unit);
}

// Rounds the corners of a polygon by growing a smaller copy of it.
QPainterPath rounded(const QPolygonF& inset, double radius)
{
    QPainterPath path;
    path.addPolygon(inset);
    path.closeSubpath();
    QPainterPathStroker stroker;
    // The stroke is centred on the outline, so twice the radius adds exactly one radius on the
    // outside. Callers therefore pass a polygon smaller than the final shape.
    stroker.setWidth(2 * radius);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    // The stroke alone is a hollow band; uniting it with the polygon fills the middle.
    return stroker.createStroke(path).united(path).simplified();
}

QPainterPath line(double x1, double y1, double x2, double y2)
{
    QPainterPath path(QPointF(x1, y1));
    path.lineTo(x2, y2);
    return path;
}

// Takes the four edges, not a width and a height.
QPainterPath roundedRect(double l, double t, double r, double b, double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(l, t), QPointF(r, b)), radius, radius);
    return path;
}

} // namespace

// The left half mirrors the right about x = 50, control points included: (64, 12) pairs with (36,
// 12). Change both sides together. centralServer also draws this shape scaled down.
QPainterPath shieldPath()
{
    QPainterPath path(QPointF(50, 4));
    path.cubicTo(64, 12, 76, 15, 90, 16);
    path.lineTo(90, 46);
    path.cubicTo(90, 72, 72, 88, 50, 96);
    path.cubicTo(28, 88, 10, 72, 10, 46);
    path.lineTo(10, 16);
    path.cubicTo(24, 15, 36, 12, 50, 4);
    path.closeSubpath();
    return path;
}

QPainterPath circlePath(double cx, double cy, double r)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

QPainterPath trianglePath()
{
    // Growing by 8 makes the triangle reach from 5 to 95 across and from 9 to 91 down.
    return rounded(QPolygonF({QPointF(50, 17), QPointF(87, 83), QPointF(13, 83)}), 8);
}

QPainterPath documentPath(const QRectF& r, double fold)
{
    // The fold cuts off the top right corner. For exclusion's sheet, with its right edge at 70,
    // top at 6 and fold 18, the slant runs from (52, 6) to (70, 24).
    QPolygonF outline({r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                       r.bottomRight(), r.bottomLeft()});
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

QPainterPath gearPath()
{
    const int teeth = 8;
    const double outer = 47, root = 36;
    QPolygonF polygon;
    for (int i = 0; i < teeth; ++i) {
        const double a = 2 * M_PI * i / teeth;
        const double step = 2 * M_PI / teeth;
        // Half widths of a tooth as angles. With 8 teeth a step is 45 degrees, so a tooth spans 27
        // degrees at the root and 16.2 at the tip, which leaves 18 degrees between neighbours. The
        // polygon's straight edges close those gaps.
        const double rootHalf = step * 0.30, tipHalf = step * 0.18;
        auto at = [](double angle, double radius) {
            return QPointF(50 + radius * qCos(angle), 50 + radius * qSin(angle));
        };
        polygon << at(a - rootHalf, root) << at(a - tipHalf, outer) << at(a + tipHalf, outer)
                << at(a + rootHalf, root);
    }
    QPainterPath path = rounded(polygon, 1.5);
    return path.subtracted(circlePath(50, 50, 15));
}

QPainterPath housePath()
{
    QPainterPath path = rounded(QPolygonF({QPointF(50, 12), QPointF(90, 48), QPointF(81, 48), QPointF(81, 90),
                                           QPointF(19, 90), QPointF(19, 48), QPointF(10, 48)}),
                                3);
    // The door reaches down to 100 while the rounded wall ends at 93, so its lower round corners
    // fall outside and the doorway is open at the bottom.
    return path.subtracted(roundedRect(41, 62, 59, 100, 3));
}

QPainterPath cloudPath()
{
    QPainterPath path = circlePath(33, 58, 19);
    path = path.united(circlePath(55, 45, 25));
    path = path.united(circlePath(75, 60, 17));
    // This bar gives the circles a common flat base: both outer circles touch y = 77, and their
    // outer edges at 14 and 92 are the bar's ends. Move them together.
    path = path.united(roundedRect(14, 56, 92, 77, 10));
    return path.simplified();
}

void cut(QPainter& p, const QPainterPath& path)
{
    p.save();
    // This mode uses only the alpha of what is painted, so the opaque black erases fully and its
    // colour never shows. Saving and restoring keeps the mode from affecting later drawing.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.fillPath(path, Qt::black);
    p.restore();
}

void cutStroke(Pen pen, const QPainterPath& path, double width, Qt::PenCapStyle cap)
{
    pen.p.save();
    pen.p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    pen.p.strokePath(path, QPen(Qt::black, strokeWidth(pen, width), Qt::SolidLine, cap, Qt::RoundJoin));
    pen.p.restore();
}

void strokePath(Pen pen, const QPainterPath& path, const QColor& color, double width, Qt::PenCapStyle cap)
{
    pen.p.strokePath(path, QPen(color, strokeWidth(pen, width), Qt::SolidLine, cap, Qt::RoundJoin));
}

QPainterPath checkMark(double cx, double cy, double size)
{
    // The offsets are fractions of `size`, so the mark scales about its centre. In okDisc, (50,
    // 50, 52) gives the points (29.2, 51.04), (43.76, 64.56) and (70.8, 36.48).
    QPainterPath path(QPointF(cx - 0.40 * size, cy + 0.02 * size));
    path.lineTo(cx - 0.12 * size, cy + 0.28 * size);
    path.lineTo(cx + 0.40 * size, cy - 0.26 * size);
    return path;
}

QPainterPath crossMark(double cx, double cy, double size)
{
    const double h = size / 2;
    QPainterPath path = line(cx - h, cy - h, cx + h, cy + h);
    path.moveTo(cx + h, cy - h);
    path.lineTo(cx - h, cy + h);
    return path;
}

void cutExclamation(Pen pen, double cx, double top, double height, double width)
{
    // The placement uses the widened stroke, so bar and dot still fit each other in small icons.
    // For alertDisc at a large size w is 12: the bar runs from 28 to 56.72, and the dot has its
    // centre at 72 and radius 7.44.
    const double w = strokeWidth(pen, width);
    cutStroke(pen, line(cx, top + w / 2, cx, top + height * 0.62), width);
    cut(pen.p, circlePath(cx, top + height - w / 2, w * 0.62));
}

void home(Pen pen, const QColor& c)
{
    pen.p.fillPath(housePath(), c);
}

void quarantine(Pen pen, const QColor& c)
{
    QPainterPath handle(QPointF(35, 32));
    handle.lineTo(35, 17);
    handle.lineTo(65, 17);
    handle.lineTo(65, 32);
    strokePath(pen, handle, c, 8);
    // The body starts at y = 30 and covers the ends of the handle, which reach down to 32, so no
    // seam shows. The plus must be cut after this fill.
    pen.p.fillPath(roundedRect(8, 30, 92, 90, 10), c);
    QPainterPath plus = line(50, 45, 50, 77);
    plus.moveTo(34, 61);
    plus.lineTo(66, 61);
    cutStroke(pen, plus, 11, Qt::FlatCap);
}

void magnifier(Pen pen, const QColor& c)
{
    strokePath(pen, circlePath(41, 41, 26), c, 12);
    // The handle starts inside the ring's stroke, which covers radius 20 to 32 around (41, 41), so
    // it joins the lens without entering the glass.
    strokePath(pen, line(61, 61, 88, 88), c, 17);
}

void guard(Pen pen, const QColor& c)
{
    pen.p.fillPath(shieldPath(), c);
    cutStroke(pen, checkMark(50, 48, 46), 11);
}

void globe(Pen pen, const QColor& c)
{
    const bool detailed = pen.unit < 4.6; // room for latitudes from 22 pixels up
    strokePath(pen, circlePath(50, 50, 42), c, 9);
    QPainterPath meridian;
    meridian.addEllipse(QPointF(50, 50), 17, 42);
    strokePath(pen, meridian, c, 7);
    strokePath(pen, line(9, 50, 91, 50), c, 7, Qt::FlatCap);
    if (detailed) {
        // The ends at 15 and 85 lie under the stroke of the outer circle, which hides the flat
        // caps.
        strokePath(pen, line(15, 29, 85, 29), c, 6, Qt::FlatCap);
        strokePath(pen, line(15, 71, 85, 71), c, 6, Qt::FlatCap);
    }
}

void bug(Pen pen, const QColor& c)
{
    QPainterPath legs;
    for (double side : {-1.0, 1.0}) {
        legs.moveTo(50 + side * 22, 48);
        legs.lineTo(50 + side * 40, 38);
        legs.moveTo(50 + side * 24, 62);
        legs.lineTo(50 + side * 43, 62);
        legs.moveTo(50 + side * 22, 76);
        legs.lineTo(50 + side * 38, 88);
        legs.moveTo(50 + side * 6, 17);
        legs.lineTo(50 + side * 15, 6);
    }
    strokePath(pen, legs, c, 7);
    pen.p.fillPath(circlePath(50, 26, 13), c);
    QPainterPath body;
    body.addEllipse(QPointF(50, 62), 24, 30);
    QPainterPath gap;
    gap.addEllipse(QPointF(50, 62), 29, 35);
    // Erases an ellipse 5 units larger than the body before the body is filled. It trims the inner
    // ends of the legs and the lower part of the head, leaving a clear ring around the body.
    // Cutting after the fill would erase the body too.
    cut(pen.p, gap);
    pen.p.fillPath(body, c);
    cutStroke(pen, line(50, 42, 50, 90), 5, Qt::FlatCap);
}

void updateArrows(Pen pen, const QColor& c, double rotation)
{
    pen.p.save();
    // Moves the centre to the origin, turns, and moves back, so the arrows rotate about (50, 50)
    // and not about the grid's corner.
    pen.p.translate(50, 50);
    pen.p.rotate(rotation);
    pen.p.translate(-50, -50);
    const double r = 32;
    const QRectF box(50 - r, 50 - r, 2 * r, 2 * r);
    for (double start : {35.0, 215.0}) {
        // The arcs run from 35 to 160 and from 215 to 340 degrees, which leaves 55 degrees between
        // them for each arrowhead.
        const double sweep = 125;
        QPainterPath arc;
        arc.arcMoveTo(box, start);
        arc.arcTo(box, start, sweep);
        strokePath(pen, arc, c, 11, Qt::FlatCap);
        // Arrowhead at the end of the arc, pointing along the turn.
        const double a = qDegreesToRadians(start + sweep);
        // Qt measures arc angles counter-clockwise while y grows downwards, hence the minus before
        // the sine. `along` is the direction of travel at the arc's end and `across` points
        // outwards from the centre.
        const QPointF end(50 + r * qCos(a), 50 - r * qSin(a));
        const QPointF along(-qSin(a), -qCos(a));
        const QPointF across(qCos(a), -qSin(a));
        // The tip lies 14 units ahead and the base 2 units behind the arc's end, so the head
        // overlaps the flat end of the stroke.
        QPolygonF head({end + along * 14, end - along * 2 + across * 15, end - along * 2 - across * 15});
        QPainterPath headPath;
        headPath.addPolygon(head);
        headPath.closeSubpath();
        pen.p.fillPath(headPath, c);
    }
    pen.p.restore();
}

void envelope(Pen pen, const QColor& c)
{
    pen.p.fillPath(roundedRect(7, 20, 93, 80, 9), c);
    QPainterPath flap(QPointF(14, 29));
    flap.lineTo(50, 55);
    flap.lineTo(86, 29);
    cutStroke(pen, flap, 8);
}

void gear(Pen pen, const QColor& c)
{
    pen.p.fillPath(gearPath(), c);
}

void help(Pen pen, const QColor& c)
{
    pen.p.fillPath(circlePath(50, 50, 46), c);
    const QRectF bow(35, 22, 30, 30);
    QPainterPath mark;
    mark.arcMoveTo(bow, 165);
    // Runs clockwise from 165 to -60 degrees, over the top and round the right side to about
    // (57.5, 50). The curve then bends into the stem, which ends at 62, and the dot starts at 69.
    mark.arcTo(bow, 165, -225);
    mark.quadTo(50, 52, 50, 62);
    cutStroke(pen, mark, 11, Qt::FlatCap);
    cut(pen.p, circlePath(50, 76, 7));
}

void drive(Pen pen, const QColor& c)
{
    for (double top : {14.0, 54.0}) {
        pen.p.fillPath(roundedRect(8, top, 92, top + 32, 8), c);
        cutStroke(pen, line(20, top + 16, 52, top + 16), 6);
        cut(pen.p, circlePath(77, top + 16, 6));
    }
}

void folder(Pen pen, const QColor& c)
{
    pen.p.fillPath(rounded(QPolygonF({QPointF(12, 20), QPointF(38, 20), QPointF(46, 29), QPointF(88, 29),
                                      QPointF(88, 82), QPointF(12, 82)}),
                           4),
                   c);
    // The rounded folder spans 8 to 92, so this cut stops 2 units short of each side and the front
    // stays joined to the back.
    cutStroke(pen, line(10, 39, 90, 39), 5, Qt::FlatCap);
}

void funnel(Pen pen, const QColor& c)
{
    pen.p.fillPath(rounded(QPolygonF({QPointF(14, 16), QPointF(86, 16), QPointF(57, 50), QPointF(57, 82),
                                      QPointF(43, 90), QPointF(43, 50)}),
                           5),
                   c);
}

void calendar(Pen pen, const QColor& c)
{
    QPainterPath frame = roundedRect(8, 15, 92, 92, 10).subtracted(roundedRect(17, 39, 83, 83, 3));
    pen.p.fillPath(frame, c);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col)
            pen.p.fillRect(QRectF(25 + col * 19, 47 + row * 18, 12, 11), c);
    }
    for (double x : {31.0, 69.0}) {
        // The gap is cut through the frame before each ring is filled. It is 4 units wider on both
        // sides and 2 units longer at both ends, so the ring stands clear of the frame.
        cut(pen.p, roundedRect(x - 9, 3, x + 9, 27, 5));
        pen.p.fillPath(roundedRect(x - 5, 5, x + 5, 25, 5), c);
    }
}

void sliders(Pen pen, const QColor& c)
{
    // Each row holds the line's y first and the knob's x second.
    const double rows[3][2] = {{24, 66}, {50, 34}, {76, 58}};
    for (const auto& row : rows) {
        strokePath(pen, line(10, row[0], 90, row[0]), c, 8);
        // Must come between line and knob: radius 16 erased and 11 filled leave a clear ring of 5
        // units.
        cut(pen.p, circlePath(row[1], row[0], 16));
        pen.p.fillPath(circlePath(row[1], row[0], 11), c);
    }
}

void exclusion(Pen pen, const QColor& c)
{
    pen.p.fillPath(documentPath(QRectF(12, 6, 58, 84), 18), c);
    for (double y : {36.0, 52.0, 68.0})
        cutStroke(pen, line(22, y, 58, y), 6, Qt::FlatCap);
    // Clears room for the sign over the sheet and its text lines. The sign's outer edge is at
    // radius 24, so 6 units stay empty around it.
    cut(pen.p, circlePath(70, 70, 30));
    strokePath(pen, circlePath(70, 70, 20), c, 8);
    strokePath(pen, line(56, 56, 84, 84), c, 8, Qt::FlatCap);
}

void clockFace(Pen pen, const QColor& c)
{
    strokePath(pen, circlePath(50, 50, 42), c, 10);
    QPainterPath hands = line(50, 50, 50, 24);
    hands.moveTo(50, 50);
    hands.lineTo(68, 61);
    strokePath(pen, hands, c, 9);
}

void network(Pen pen, const QColor& c)
{
    QPainterPath links = line(50, 22, 20, 77);
    links.lineTo(80, 77);
    links.lineTo(50, 22);
    strokePath(pen, links, c, 7);
    for (const QPointF& node : {QPointF(50, 21), QPointF(19, 77), QPointF(81, 77)}) {
        // The links are drawn first, so this cut also detaches them from the node, leaving 5 units
        // between the two.
        cut(pen.p, circlePath(node.x(), node.y(), 18));
        pen.p.fillPath(circlePath(node.x(), node.y(), 13), c);
    }
}

void centralServer(Pen pen, const QColor& c)
{
    pen.p.fillPath(roundedRect(6, 10, 94, 70, 7).subtracted(roundedRect(15, 19, 85, 61, 2)), c);
    QTransform small;
    // A point is scaled first and then moved, the reverse of the order of these calls. The shield
    // lands at about 38.8 to 61.2 across and 25.3 to 55.7 down, inside the screen opening.
    small.translate(36, 24);
    small.scale(0.28, 0.33);
    pen.p.fillPath(small.map(shieldPath()), c);
    pen.p.fillRect(QRectF(43, 70, 14, 12), c);
    pen.p.fillPath(roundedRect(24, 80, 76, 90, 4), c);
}

void cloud(Pen pen, const QColor& c)
{
    pen.p.fillPath(cloudPath(), c);
}

void padlock(Pen pen, const QColor& c, bool open)
{
    QPainterPath shackle;
    // Open, the bow sits 10 units higher and only its right leg reaches the body; the left one
    // ends at 28, 14 units above it. Closed, both legs run to 46, under the body's top edge at 42,
    // and the body is filled afterwards to hide their ends.
    if (open) {
        shackle.moveTo(69, 46);
        shackle.lineTo(69, 22);
        shackle.arcTo(QRectF(31, 3, 38, 38), 0, 180);
        shackle.lineTo(31, 28);
    } else {
        shackle.moveTo(31, 46);
        shackle.lineTo(31, 32);
        shackle.arcTo(QRectF(31, 13, 38, 38), 180, -180);
        shackle.lineTo(69, 46);
    }
    strokePath(pen, shackle, c, 11, Qt::FlatCap);
    pen.p.fillPath(roundedRect(14, 42, 86, 94, 10), c);
    cut(pen.p, circlePath(50, 63, 8).united(roundedRect(46, 63, 54, 80, 2)));
}

void eye(Pen pen, const QColor& c)
{
    QPainterPath lid(QPointF(6, 50));
    // A quadratic curve goes only halfway to its control point here, so the lids peak at y = 28
    // and 72.
    lid.quadTo(50, 6, 94, 50);
    lid.quadTo(50, 94, 6, 50);
    strokePath(pen, lid, c, 9);
    pen.p.fillPath(circlePath(50, 50, 15), c);
}

void box(Pen pen, const QColor& c)
{
    pen.p.fillPath(roundedRect(6, 12, 94, 34, 4), c);
    pen.p.fillPath(roundedRect(12, 38, 88, 92, 4), c);
    cut(pen.p, roundedRect(36, 48, 64, 58, 5));
}

void okDisc(Pen pen, const QColor& c)
{
    pen.p.fillPath(circlePath(50, 50, 46), c);
    cutStroke(pen, checkMark(50, 50, 52), 12);
}

void alertDisc(Pen pen, const QColor& c)
{
    pen.p.fillPath(circlePath(50, 50, 46), c);
    cutExclamation(pen, 50, 22, 56, 12);
}

void errorDisc(Pen pen, const QColor& c)
{
    pen.p.fillPath(circlePath(50, 50, 46), c);
    cutStroke(pen, crossMark(50, 50, 36), 12);
}

void stopDisc(Pen pen, const QColor& c)
{
    pen.p.fillPath(circlePath(50, 50, 46), c);
    cut(pen.p, roundedRect(34, 34, 66, 66, 3));
}

void warningTriangle(Pen pen, const QColor& c)
{
    pen.p.fillPath(trianglePath(), c);
    cutExclamation(pen, 50, 36, 44, 11);
}

void notAllowed(Pen pen, const QColor& c)
{
    strokePath(pen, circlePath(50, 50, 40), c, 14);
    pen.p.save();
    // Trims the bar to radius 42, inside the ring's stroke of 33 to 47, so its square ends don't
    // stick out. The restore brings back the caller's clip.
    pen.p.setClipPath(circlePath(50, 50, 42));
    strokePath(pen, line(18, 18, 82, 82), c, 14, Qt::FlatCap);
    pen.p.restore();
}

void alertBadge(Pen pen)
{
    // Call this after the glyph is drawn: it erases a disc of radius 29 from it, so the badge of
    // radius 23 gets a clear margin of 6 units. The badge has its own fixed colour.
    cut(pen.p, circlePath(75, 75, 29));
    pen.p.fillPath(circlePath(75, 75, 23), colors::alert);
    cutExclamation(pen, 75, 61, 29, 8);
}

} // namespace artgen
