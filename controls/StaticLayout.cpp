/*
 * Works out a label's text format or drawing flags, default height, text position, fitted width
 * and left-edge moves, without keeping any state. Both builders ask Wraps, which reads a Bottom of
 * -1 as a height the file left out, so they have to run before CompleteStaticPlacement replaces
 * that -1.
 */
#include "controls/StaticLayout.h"

#include "elements/TextStyle.h"

#include <algorithm>
#include <cmath>

namespace {

using CStaticInfo = CStaticDefinition::CStaticInfo;

// Lines break only in a label whose height the file gave: a label of the
// default height holds one line.
bool Wraps(const CStaticInfo& info)
{
    return info.WrapText && info.Placement.Bottom != -1;
}

} // namespace

CStringFormat BuildStaticStringFormat(const CStaticInfo& info)
{
    CStringFormat format = CStringFormat::GenericDefault();
    format.Flags = kStringFormatNoFitBlackBox | kStringFormatLineLimit | (Wraps(info) ? 0 : kStringFormatNoWrap);
    format.Trimming = StringTrimmingFor(info.Trimming);
    format.Alignment = StringAlignmentFor(info.Align);
    return format;
}

quint32 BuildStaticDrawTextFlags(const CStaticInfo& info)
{
    quint32 flags = kDrawTextNoPrefix;
    flags |= Wraps(info) ? kDrawTextWordBreak | kDrawTextEditControl : kDrawTextSingleLine;
    flags |= DrawTextTrimmingFlags(info.Trimming);
    if (info.Align == CInterfaceTextElmt::kAlignCenter)
        flags |= kDrawTextCenter;
    else if (info.Align == CInterfaceTextElmt::kAlignRight)
        flags |= kDrawTextRight;
    return flags;
}

void CompleteStaticPlacement(CStaticInfo& info)
{
    CPlacement& placement = info.Placement;
    if (placement.Bottom != -1)
        return;
    // Bottom is an edge, so the default height is added to Top. A second call changes nothing,
    // since Bottom is no longer -1.
    placement.Bottom = placement.Top
        + (placement.SizeInPixels ? CStaticDefinition::kDefaultHeightPixels : CStaticDefinition::kDefaultHeightUnits);
}

QRectF StaticGdipLayoutRect(QSize client, QPoint textOffset)
{
    // A client of 100 x 20 with offset (1, 1) gives x -1, y 1, width 102 and height 20.
    return QRectF(textOffset.x() - 2, textOffset.y(), client.width() + 2, client.height());
}

double StaticGdipTextTop(const QRectF& layout, double measuredHeight, int verticalAlign)
{
    // With a layout top of 1, a height of 20 and a measured 14.2, the height counts as 15: Center
    // gives 3.5, cut to 3, and Bottom gives 6. Text taller than the layout starts above its top.
    const double height = std::ceil(measuredHeight);
    if (verticalAlign == CInterfaceTextElmt::kVAlignCenter)
        return std::trunc((layout.height() - height) / 2.0 + layout.top());
    if (verticalAlign == CInterfaceTextElmt::kVAlignBottom)
        return layout.top() + layout.height() - height;
    return layout.top();
}

int AutoAdjustedWidth(double measuredWidth, double layoutWidth, bool antiAliased, int textOffsetX)
{
    const double width = antiAliased ? std::min(measuredWidth, layoutWidth) : measuredWidth;
    // The offset is added after rounding up: a measured 40.3 with offset 1 gives 42.
    return static_cast<int>(std::ceil(width)) + textOffsetX;
}

CLeftEdgeMove MoveLeftEdge(int left, int right, int delta, int minimumLeft)
{
    CLeftEdgeMove move;
    // A control without width has no left edge to move.
    if (right <= left) {
        move.Left = left;
        return move;
    }
    move.Left = std::min(left + delta, right - 1);
    // The floor is applied after the right-hand limit but cannot undo it, being at most the old
    // left edge, which is below right. With left 10, right 50 and minimum 0, a delta of -20 gives
    // 0 and Clamped, and a delta of 60 gives 49 without Clamped.
    const int floor = std::min(left, minimumLeft);
    if (move.Left < floor) {
        move.Left = floor;
        move.Clamped = true;
    }
    return move;
}
