#include "platform/GraphicsPath.h"

#include <QPolygonF>
#include <cmath>

namespace
{

constexpr double kPi = 3.14159265358979323846;

}

double EllipseAngleToParameter(double degrees, double halfWidth, double halfHeight)
{
    if (!(halfWidth > 0.0) || !(halfHeight > 0.0) || halfWidth == halfHeight)
        return degrees;
    // Whole turns are carried over unchanged, so the mapping stays
    // continuous and a sweep of 360 degrees is still one full turn.
    const double turns = std::floor(degrees / 360.0);
    const double within = degrees - turns * 360.0;
    const double radians = within * kPi / 180.0;
    // The point (a cos t, b sin t) lies on the ray at the angle when
    // tan t = (a / b) tan angle.
    double parameter = std::atan2(halfWidth * std::sin(radians), halfHeight * std::cos(radians)) * 180.0 / kPi;
    if (parameter < 0.0)
        parameter += 360.0;
    return parameter + turns * 360.0;
}

CGraphicsPath::CGraphicsPath()
{
    m_path.setFillRule(Qt::OddEvenFill);
}

void CGraphicsPath::Reset()
{
    m_path = QPainterPath();
    m_path.setFillRule(Qt::OddEvenFill);
    m_figureOpen = false;
}

void CGraphicsPath::JoinTo(const QPointF& point)
{
    if (!m_figureOpen)
    {
        m_path.moveTo(point);
        m_figureOpen = true;
    }
    else if (m_path.currentPosition() != point)
    {
        m_path.lineTo(point);
    }
}

void CGraphicsPath::AddLine(const QPoint& a, const QPoint& b)
{
    JoinTo(a);
    m_path.lineTo(b);
}

bool CGraphicsPath::AddArc(const QRect& rect, float startAngle, float sweepAngle)
{
    return AddArc(rect.x(), rect.y(), rect.width(), rect.height(), startAngle, sweepAngle);
}

bool CGraphicsPath::AddArc(int x, int y, int width, int height, float startAngle, float sweepAngle)
{
    if (width <= 0 || height <= 0 || !std::isfinite(startAngle) || !std::isfinite(sweepAngle))
        return false;
    const double halfWidth = width / 2.0;
    const double halfHeight = height / 2.0;
    // More than a full turn draws the whole ellipse once.
    const double sweep = std::clamp(static_cast<double>(sweepAngle), -360.0, 360.0);
    const double start = EllipseAngleToParameter(startAngle, halfWidth, halfHeight);
    const double end = EllipseAngleToParameter(startAngle + sweep, halfWidth, halfHeight);
    // Qt counts angles counter-clockwise on screen; this service clockwise.
    const QRectF box(x, y, width, height);
    if (!m_figureOpen)
    {
        m_path.arcMoveTo(box, -start);
        m_figureOpen = true;
    }
    // arcTo joins the current point to the arc's start with a line.
    m_path.arcTo(box, -start, -(end - start));
    return true;
}

void CGraphicsPath::AddBezier(const QPoint& p1, const QPoint& p2, const QPoint& p3, const QPoint& p4)
{
    JoinTo(p1);
    m_path.cubicTo(p2, p3, p4);
}

void CGraphicsPath::AddRectangle(const QRect& rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    m_path.addRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height()));
    m_figureOpen = false;
}

void CGraphicsPath::AddEllipse(const QRect& rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    m_path.addEllipse(QRectF(rect.x(), rect.y(), rect.width(), rect.height()));
    m_figureOpen = false;
}

void CGraphicsPath::CloseFigure()
{
    if (!m_figureOpen)
        return;
    m_path.closeSubpath();
    m_figureOpen = false;
}

QRegion CGraphicsPath::ToRegion() const
{
    // Each figure separately, combined by exclusive or: that is the even-odd
    // rule across figures, without the joining edges one polygon would add.
    QRegion region;
    for (const QPolygonF& polygon : m_path.toSubpathPolygons())
        region = region.xored(QRegion(polygon.toPolygon(), Qt::OddEvenFill));
    return region;
}
