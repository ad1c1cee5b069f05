/*
 * Builds a rounded outline clockwise from its top edge, one straight side and one 90-degree arc
 * per corner, and strokes it with a pen.
 */
#include "platform/RoundRectPath.h"

#include "platform/Graphics.h"

bool BuildRoundRectPath(int a, int b, int c, int d, int e, CGraphicsPath& path)
{
    const int f = 2 * e;
    path.Reset();
    path.AddLine(QPoint(a + e, b), QPoint(c - f, b));
    // The arc's box ends at the right edge, so its sweep from 270 degrees meets the next side at
    // c.
    if (!path.AddArc(QRect(c - f, b, f, f), 270.0f, 90.0f))
        return false;
    path.AddLine(QPoint(c, b + e), QPoint(c, d - f));
    if (!path.AddArc(QRect(c - f, d - f, f, f), 0.0f, 90.0f))
        return false;
    path.AddLine(QPoint(c - f, d), QPoint(a + e, d));
    if (!path.AddArc(QRect(a, d - f, f, f), 90.0f, 90.0f))
        return false;
    path.AddLine(QPoint(a, d - f), QPoint(a, b + e));
    if (!path.AddArc(QRect(a, b, f, f), 180.0f, 90.0f))
        return false;
    path.CloseFigure();
    return true;
}

bool DrawRoundedRectangle(CGraphics& graphics, const CPen& pen, int left, int top, int right, int bottom, int radius)
{
    CGraphicsPath path;
    // Drawing is skipped when an arc fails, so a half-built path is not stroked.
    return BuildRoundRectPath(left, top, right, bottom, radius, path) && graphics.DrawPath(pen, path);
}
