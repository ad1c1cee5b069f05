#pragma once

// A path of figures made of lines, arcs, cubic Bezier curves, rectangles and
// ellipses, filled with the alternate (even-odd) rule. Coordinates and angles
// follow the conventions of the add-on's drawing platform: integer pixels,
// angles in degrees measured clockwise from the 3 o'clock direction with y
// pointing down, and segments added to an open figure joined to its last
// point. The conversion to Qt's counter-clockwise angles lives here only.

#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <memory>

class CGraphicsPath
{
public:
    CGraphicsPath();

    // Removes every figure.
    void Reset();

    // A line from a to b, joined to the open figure's last point by a line
    // when that point is elsewhere.
    void AddLine(const QPoint& a, const QPoint& b);
    // The arc of the ellipse inscribed in the rectangle (x, y, width, height)
    // from startAngle sweeping sweepAngle degrees (positive is clockwise on
    // screen). As on the add-on's platform, the angles are those of the
    // points on the ellipse seen from its centre, not the parameter of the
    // ellipse, so 45 degrees on a wide ellipse lies on its diagonal.
    // False, with the path unchanged, for an empty rectangle or angles that
    // are not finite.
    bool AddArc(const QRect& rect, float startAngle, float sweepAngle);
    // The same arc on the rectangle given by its corner and size, as a file
    // gives them: the far edge is never computed in integers, so a size near
    // the integer limit cannot overflow.
    bool AddArc(int x, int y, int width, int height, float startAngle, float sweepAngle);
    // A cubic Bezier curve from p1 to p4 with the control points p2 and p3.
    void AddBezier(const QPoint& p1, const QPoint& p2, const QPoint& p3, const QPoint& p4);
    // A closed figure of its own: the rectangle from (x, y) clockwise.
    void AddRectangle(const QRect& rect);
    // A closed figure of its own: the ellipse inscribed in the rectangle.
    void AddEllipse(const QRect& rect);
    // Closes the open figure; the next segment starts a new figure.
    void CloseFigure();

    bool IsEmpty() const { return m_path.isEmpty(); }
    // The path in Qt's form, with the even-odd fill rule.
    const QPainterPath& Path() const { return m_path; }
    // The pixels whose centres lie inside the path (even-odd rule), the way
    // the add-on's platform turns a path into a region for clipping and for
    // window outlines.
    QRegion ToRegion() const;

private:
    // Starts a figure at the point, or joins the open figure to it.
    void JoinTo(const QPointF& point);

    QPainterPath m_path;
    bool m_figureOpen = false;
};

using CSharedGraphicsPath = std::shared_ptr<CGraphicsPath>;

// Converts an angle on an ellipse with the given half axes (the direction of
// the point seen from the centre, degrees clockwise as above) to the
// ellipse's parameter angle in the same sense. Exposed for the path gradient
// and for tests; the result lies in the same quadrant as the input.
double EllipseAngleToParameter(double degrees, double halfWidth, double halfHeight);
