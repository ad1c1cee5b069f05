// The stand-alone scroll bar's style and its place in the rectangle the
// file gives: each word puts the bar against the edge it names, at the
// platform's bar width (or height), and a horizontal bar without a height
// goes just below its top.

#include "controls/ScrollBarLayout.h"

#include <gtest/gtest.h>

namespace {

using CScrollBarInfo = CScrollBarDefinition::CScrollBarInfo;
using namespace ScrollBarStyle;

struct CAlignRow
{
    const char* Name;
    int Orientation;
    int Align;
    bool HeightGiven;
    quint32 Style;
    QRect Expected;
};

TEST(ScrollBarLayout, EachWordPutsTheBarAgainstItsEdge)
{
    // Given 10, 20, 40 x 100; the bar is 16 thick.
    const QRect given(10, 20, 40, 100);
    const CAlignRow rows[] = {
        {"vertical, Right (the default)", CScrollBarDefinition::kVertical, CScrollBarDefinition::kAlignRight, true,
         kVertical | kBottomOrRightAlign, QRect(34, 20, 16, 100)},
        {"vertical, Left", CScrollBarDefinition::kVertical, CScrollBarDefinition::kAlignLeft, true,
         kVertical | kTopOrLeftAlign, QRect(10, 20, 16, 100)},
        {"horizontal, Bottom (the default)", CScrollBarDefinition::kHorizontal, CScrollBarDefinition::kAlignBottom,
         true, kHorizontal | kBottomOrRightAlign, QRect(10, 104, 40, 16)},
        {"horizontal, Top", CScrollBarDefinition::kHorizontal, CScrollBarDefinition::kAlignTop, true,
         kHorizontal | kTopOrLeftAlign, QRect(10, 20, 40, 16)},
        {"horizontal without height", CScrollBarDefinition::kHorizontal, CScrollBarDefinition::kAlignBottom, false,
         kHorizontal | kBottomOrRightAlign, QRect(10, 20, 40, 16)},
    };
    for (const CAlignRow& row : rows) {
        CScrollBarInfo info;
        info.Orientation = row.Orientation;
        info.Align = row.Align;
        const quint32 style = ScrollBarKindStyle(info);
        EXPECT_EQ(style, row.Style) << row.Name;
        const QRect at = row.HeightGiven ? given : QRect(given.topLeft(), QSize(given.width(), 0));
        EXPECT_EQ(AlignScrollBar(at, row.HeightGiven, style, 16), row.Expected) << row.Name;
    }
}

TEST(ScrollBarLayout, ANarrowRectangleKeepsTheBarInside)
{
    EXPECT_EQ(AlignScrollBar(QRect(0, 0, 8, 50), true, kVertical | kBottomOrRightAlign, 16), QRect(0, 0, 8, 50));
    EXPECT_EQ(AlignScrollBar(QRect(0, 0, 50, 8), true, kHorizontal | kBottomOrRightAlign, 16), QRect(0, 0, 50, 8));
}

} // namespace
