/*
 * Checks the path class in two ways: by the elements and end points it records, read back through
 * the QPainterPath that Path() returns, and by the pixels left on a canvas when CGraphics draws or
 * fills it. The arc tests fix the angle convention (clockwise, y down, angles seen from the
 * centre), and the joining test counts move elements to see where one figure ends and the next
 * begins. Where a test looks at pixels, the CGraphics lives in an inner scope, so it is destroyed
 * before the canvas is read.
 */
#include "platform/Graphics.h"
#include "platform/GraphicsPath.h"
#include "tests/platform/DrawingTestSupport.h"

#include <gtest/gtest.h>
#include <limits>

using DrawingTest::IsPainted;
using DrawingTest::MakeCanvas;

namespace
{

// Arcs of the circle in (10, 10, 80, 80): which of its four diagonal points
// each arc passes. Angles run clockwise from 3 o'clock with y down.
struct ArcRow
{
    const char* name;
    float start;
    float sweep;
    bool bottomRight;
    bool bottomLeft;
    bool topLeft;
    bool topRight;
};

TEST(GraphicsPath, ArcsRunClockwiseFromThreeOClock)
{
    const ArcRow rows[] = {
        {"0 sweeping 90 is 3 to 6 o'clock", 0.0f, 90.0f, true, false, false, false},
        {"180 sweeping 90 is 9 to 12 o'clock", 180.0f, 90.0f, false, false, true, false},
        {"a negative sweep runs counter-clockwise", 0.0f, -90.0f, false, false, false, true},
        {"90 sweeping 180 is the left half", 90.0f, 180.0f, false, true, true, false},
        {"more than a turn is the whole circle", 30.0f, 400.0f, true, true, true, true},
    };
    // The diagonal points of the circle of radius 40 about (50, 50).
    const QPoint bottomRight(78, 78), bottomLeft(21, 78), topLeft(21, 21), topRight(78, 21);
    for (const ArcRow& row : rows)
    {
        QImage canvas = MakeCanvas(100, 100);
        CGraphicsPath path;
        ASSERT_TRUE(path.AddArc(QRect(10, 10, 80, 80), row.start, row.sweep));
        {
            CGraphics graphics(canvas);
            // The exact diagonal points lie 28.28 from the centre on each axis, at 78.28 and
            // 21.72, and are cut to whole pixels above. A pen 5 wide covers radii from 37.5 to
            // 42.5, so the cut points still fall inside the stroke.
            ASSERT_TRUE(graphics.DrawPath(CPen(CArgb{0xFF000000u}, 5.0f), path));
        }
        EXPECT_EQ(IsPainted(canvas, bottomRight.x(), bottomRight.y()), row.bottomRight) << row.name;
        EXPECT_EQ(IsPainted(canvas, bottomLeft.x(), bottomLeft.y()), row.bottomLeft) << row.name;
        EXPECT_EQ(IsPainted(canvas, topLeft.x(), topLeft.y()), row.topLeft) << row.name;
        EXPECT_EQ(IsPainted(canvas, topRight.x(), topRight.y()), row.topRight) << row.name;
    }
}

TEST(GraphicsPath, ArcAnglesOnAWideEllipseAreAnglesSeenFromTheCentre)
{
    // On the ellipse in (0, 0, 200, 100) the ray at 45 degrees meets it at
    // (100 + t, 50 + t) with (t / 100)^2 + (t / 50)^2 = 1, so t = 44.72.
    CGraphicsPath path;
    ASSERT_TRUE(path.AddArc(QRect(0, 0, 200, 100), 0.0f, 45.0f));
    // The current position is where the last segment ended, so it gives the arc's end without
    // drawing. If 45 were taken as the ellipse's parametric angle, the arc would end at (170.71,
    // 85.36) instead.
    const QPointF end = path.Path().currentPosition();
    EXPECT_NEAR(end.x(), 144.72, 0.05);
    EXPECT_NEAR(end.y(), 94.72, 0.05);

    // Quarter angles land on the axes whatever the ellipse's shape.
    CGraphicsPath quarter;
    // From 90 the sweep of 90 ends at 180, which is 9 o'clock: the leftmost point (0, 50).
    ASSERT_TRUE(quarter.AddArc(QRect(0, 0, 200, 100), 90.0f, 90.0f));
    EXPECT_NEAR(quarter.Path().currentPosition().x(), 0.0, 1e-6);
    EXPECT_NEAR(quarter.Path().currentPosition().y(), 50.0, 1e-6);
}

TEST(GraphicsPath, RefusesArcsItCannotDraw)
{
    CGraphicsPath path;
    EXPECT_FALSE(path.AddArc(QRect(0, 0, 0, 10), 0.0f, 90.0f));
    EXPECT_FALSE(path.AddArc(QRect(0, 0, 10, 10), std::numeric_limits<float>::quiet_NaN(), 90.0f));
    // Both refused calls used this one path, so an element added by either of them would show
    // here.
    EXPECT_TRUE(path.IsEmpty());
}

// Each figure in a QPainterPath begins with a move element, while a joined segment continues with
// a line. The number of moves therefore tells how many separate figures there are.
int CountMoves(const QPainterPath& path)
{
    int moves = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        moves += path.elementAt(i).isMoveTo() ? 1 : 0;
    return moves;
}

TEST(GraphicsPath, SegmentsJoinTheOpenFigureUntilItIsClosed)
{
    CGraphicsPath path;
    path.AddLine(QPoint(0, 0), QPoint(10, 0));
    // Joined by a line from (10, 0) to (20, 0).
    path.AddLine(QPoint(20, 0), QPoint(30, 0));
    // This arc starts at (40, 0), so a line from (30, 0) joins it, and it ends at (50, 10),
    // exactly where the curve below begins.
    path.AddArc(QRect(30, 0, 20, 20), 270.0f, 90.0f);
    path.AddBezier(QPoint(50, 10), QPoint(50, 30), QPoint(30, 30), QPoint(30, 40));
    EXPECT_EQ(CountMoves(path.Path()), 1);
    EXPECT_EQ(path.Path().elementAt(2).x, 20.0);

    path.CloseFigure();
    path.AddLine(QPoint(0, 50), QPoint(10, 50));
    path.AddRectangle(QRect(0, 60, 10, 10));
    path.AddLine(QPoint(0, 80), QPoint(10, 80));
    // The closed figure, the line after it, the rectangle, and the last line, which must not be
    // joined to the rectangle.
    EXPECT_EQ(CountMoves(path.Path()), 4);

    path.Reset();
    EXPECT_TRUE(path.IsEmpty());
    // Without a full reset this line would be joined to the old end point (10, 80).
    path.AddLine(QPoint(5, 5), QPoint(6, 6));
    EXPECT_EQ(CountMoves(path.Path()), 1);
}

TEST(GraphicsPath, FillsAlternatelyAndGivesTheSameRegion)
{
    CGraphicsPath path;
    path.AddRectangle(QRect(0, 0, 40, 40));
    path.AddEllipse(QRect(10, 10, 20, 20));

    QImage canvas = MakeCanvas(50, 50);
    {
        CGraphics graphics(canvas);
        ASSERT_TRUE(graphics.FillPath(CSolidBrush(CArgb{0xFF0000FFu}), path));
    }
    const QRegion region = path.ToRegion();
    struct Probe
    {
        QPoint point;
        bool inside;
    };
    // The ellipse lies inside the rectangle, so its centre (20, 20) is enclosed twice and stays
    // empty. (12, 12) is within the ellipse's bounding box but about 11 from its centre, beyond
    // the radius of 10, so it is filled. (39, 39) and (40, 40) show that the right and bottom
    // edges are exclusive.
    const Probe probes[] = {{{2, 2}, true}, {{20, 20}, false}, {{39, 39}, true}, {{40, 40}, false}, {{12, 12}, true}};
    for (const Probe& probe : probes)
    {
        EXPECT_EQ(IsPainted(canvas, probe.point.x(), probe.point.y()), probe.inside) << probe.point.x();
        EXPECT_EQ(region.contains(probe.point), probe.inside) << probe.point.x();
    }
}

TEST(GraphicsPath, BezierPassesThroughItsCurve)
{
    // At t = 1/2 this curve reaches y = 20 * (1 - 3/4) = 5 at x = 20.
    CGraphicsPath path;
    path.AddBezier(QPoint(0, 20), QPoint(0, 0), QPoint(40, 0), QPoint(40, 20));
    QImage canvas = MakeCanvas(41, 21);
    {
        CGraphics graphics(canvas);
        ASSERT_TRUE(graphics.DrawPath(CPen(CArgb{0xFF000000u}, 1.0f), path));
    }
    EXPECT_TRUE(IsPainted(canvas, 20, 5));
    // One probe above the curve's top and one below it: the curve is pulled towards its control
    // points at y = 0 but does not reach them.
    EXPECT_FALSE(IsPainted(canvas, 20, 1));
    EXPECT_FALSE(IsPainted(canvas, 20, 10));
}

} // namespace
