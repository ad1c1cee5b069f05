/*
 * Turns a scroll bar record into style bits, then uses such bits to place the bar against one edge
 * of its given rectangle.
 */
#include "controls/ScrollBarLayout.h"

#include <algorithm>

quint32 ScrollBarKindStyle(const CScrollBarDefinition::CScrollBarInfo& info)
{
    using namespace ScrollBarStyle;
    if (info.Orientation == CScrollBarDefinition::kHorizontal)
        return kHorizontal | (info.Align == CScrollBarDefinition::kAlignTop ? kTopOrLeftAlign : kBottomOrRightAlign);
    return kVertical | (info.Align == CScrollBarDefinition::kAlignLeft ? kTopOrLeftAlign : kBottomOrRightAlign);
}

QRect AlignScrollBar(const QRect& given, bool heightGiven, quint32 style, int extent)
{
    using namespace ScrollBarStyle;
    const bool nearEdge = (style & kTopOrLeftAlign) != 0;
    // kHorizontal is zero, so only the vertical bit can tell the orientations apart.
    if ((style & kVertical) != 0) {
        const int width = std::min(extent, given.width());
        // A right-aligned bar with left 10, width 100 and extent 17 starts at 93.
        const int left = nearEdge ? given.left() : given.left() + given.width() - width;
        return QRect(left, given.top(), width, given.height());
    }
    // Without a height there is nothing to align within, so the alignment bit has no effect.
    if (!heightGiven)
        return QRect(given.left(), given.top(), given.width(), extent);
    const int height = std::min(extent, given.height());
    const int top = nearEdge ? given.top() : given.top() + given.height() - height;
    return QRect(given.left(), top, given.width(), height);
}
