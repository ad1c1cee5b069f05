/*
 * Clamps sizes and offsets while they are still 64-bit, so narrowing to int loses nothing: 5000
 * becomes 4096, and -3 becomes 0 as a side.
 */
#include "platform/SurfaceLimits.h"

#include <algorithm>

int LimitSurfaceSide(qint64 side)
{
    return static_cast<int>(std::clamp<qint64>(side, 0, kMaxSurfaceSide));
}

QSize LimitSurfaceSize(qint64 width, qint64 height)
{
    return QSize(LimitSurfaceSide(width), LimitSurfaceSide(height));
}

QSize LimitSurfaceSize(const QSize& size)
{
    return LimitSurfaceSize(size.width(), size.height());
}

int LimitSurfaceOffset(qint64 offset)
{
    return static_cast<int>(std::clamp<qint64>(offset, -kMaxSurfaceSide, kMaxSurfaceSide));
}
