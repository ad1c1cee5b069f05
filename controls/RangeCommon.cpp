/*
 * Plain arithmetic on values the caller owns: rectangles and ranges are changed in place, and a
 * swapped range shows only in the return value.
 */
#include "controls/RangeCommon.h"

#include "controls/HotKeyDateTimeReading.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

int Saturated(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void CompleteRangeRect(CControlInfo& info, int heightUnits, int heightPixels, bool vertical)
{
    // This comes first, since the exchange below would turn a missing bottom edge into a width.
    CompleteDefaultHeight(info, heightUnits, heightPixels);
    if (!vertical)
        return;
    CPlacement& placement = info.Placement;
    const qint64 width = qint64(placement.Right) - placement.Left;
    const qint64 height = qint64(placement.Bottom) - placement.Top;
    // Left 10, Top 20, Right 110, Bottom 35 becomes Bottom 120 and Right 25.
    placement.Bottom = Saturated(placement.Top + width);
    placement.Right = Saturated(placement.Left + height);
}

bool OrderRange(qint32& minimum, qint32& maximum)
{
    if (minimum <= maximum)
        return false;
    std::swap(minimum, maximum);
    return true;
}

QString RangeControlName(const char* kindWord, const CControlInfo& info)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(kindWord), info.Id);
}
