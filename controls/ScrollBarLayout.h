#pragma once

// Where a stand-alone scroll bar goes inside the rectangle its definition
// gives: it keeps the platform's width (of a vertical bar) or height (of a
// horizontal one) and sits against the edge its alignment names. No
// widgets here.

#include "controls/ScrollBarInfo.h"

#include <QRect>
#include <QtGlobal>

namespace ScrollBarStyle {
// The scroll bar's style bits, with the values of the interface files' home
// platform: the left and top alignments share a bit, as do right and bottom.
constexpr quint32 kHorizontal = 0x0000u;
constexpr quint32 kVertical = 0x0001u;
constexpr quint32 kTopOrLeftAlign = 0x0002u;
constexpr quint32 kBottomOrRightAlign = 0x0004u;
} // namespace ScrollBarStyle

// The bar's own style bits: its orientation and the alignment its word
// names ("Left" left, "Right" right, "Top" top, "Bottom" bottom).
quint32 ScrollBarKindStyle(const CScrollBarDefinition::CScrollBarInfo& info);

// The bar's rectangle inside the given one for a style and the platform's
// bar extent. A horizontal bar given no height (`heightGiven` false) takes
// the extent below the given top.
QRect AlignScrollBar(const QRect& given, bool heightGiven, quint32 style, int extent);
