// The arithmetic of a label without a font: which format or flags its
// definition gives, its default height, where its anti-aliased text sits
// vertically, the width it fits itself to and where it moves the left edge
// of a control that names it.

#include "controls/StaticLayout.h"

#include <gtest/gtest.h>

namespace {

using CStaticInfo = CStaticDefinition::CStaticInfo;
using T = CInterfaceTextElmt;

// A label whose Bottom is -1 stands for one whose definition gives no height. Top is 7 rather than
// 0 so that a default height must be added to it: a Bottom of 10 instead of 17 would show that Top
// was ignored. Fields not set here keep the defaults of the record, so each test changes only what
// it is about.
CStaticInfo Label(bool heightGiven, bool sizeInPixels = false)
{
    CStaticInfo info;
    info.Placement.Top = 7;
    info.Placement.Bottom = heightGiven ? 40 : -1;
    info.Placement.SizeInPixels = sizeInPixels;
    return info;
}

// Wrapping needs both WrapText and a given height; either one alone leaves a single line. The same
// record goes through both builders, so the flags of the classic path and the format of the
// anti-aliased path have to agree on every row.
TEST(StaticLayout, LinesBreakOnlyInALabelWhoseHeightIsGiven)
{
    struct Row
    {
        const char* Name;
        bool WrapText;
        bool HeightGiven;
        bool Wraps;
    };
    const Row rows[] = {
        {"wrapping label with a height", true, true, true},
        {"wrapping label of the default height", true, false, false},
        {"one-line label with a height", false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CStaticInfo info = Label(row.HeightGiven);
        info.WrapText = row.WrapText;
        const quint32 flags = BuildStaticDrawTextFlags(info);
        // Each bit is masked out by itself, so other flags may be set without failing the row.
        // Word break and edit control go together, and single line is their exact opposite.
        EXPECT_EQ((flags & kDrawTextWordBreak) != 0, row.Wraps);
        EXPECT_EQ((flags & kDrawTextEditControl) != 0, row.Wraps);
        EXPECT_EQ((flags & kDrawTextSingleLine) != 0, !row.Wraps);
        EXPECT_NE(flags & kDrawTextNoPrefix, 0u) << "an ampersand is an ordinary character";
        const CStringFormat format = BuildStaticStringFormat(info);
        EXPECT_EQ((format.Flags & kStringFormatNoWrap) != 0, !row.Wraps);
        EXPECT_NE(format.Flags & kStringFormatLineLimit, 0) << "only whole lines";
        EXPECT_EQ(format.HotkeyPrefix, EHotkeyPrefix::None);
    }
}

TEST(StaticLayout, AlignmentAndTrimmingChooseFlagsAndFormat)
{
    struct Row
    {
        const char* Name;
        int Align;
        int Trimming;
        // The expected bits after masking. Left alignment and character trimming have no bit of
        // their own here, which is why "right, character" expects kDrawTextRight alone.
        quint32 Flags;
        EStringAlignment Alignment;
        EStringTrimming FormatTrimming;
    };
    const Row rows[] = {
        {"left, end ellipsis", T::kAlignLeft, T::kTrimEllipsisChar, kDrawTextEndEllipsis, EStringAlignment::Near,
         EStringTrimming::EllipsisCharacter},
        {"centre, path ellipsis", T::kAlignCenter, T::kTrimEllipsisPath, kDrawTextCenter | kDrawTextPathEllipsis,
         EStringAlignment::Center, EStringTrimming::EllipsisPath},
        {"right, character", T::kAlignRight, T::kTrimCharacter, kDrawTextRight, EStringAlignment::Far,
         EStringTrimming::Character},
        {"left, word", T::kAlignLeft, T::kTrimWord, kDrawTextWordEllipsis, EStringAlignment::Near,
         EStringTrimming::Word},
    };
    // A label without a height also carries the single-line and no-prefix flags, so the comparison
    // is narrowed to the bits that alignment and trimming can set. A stray second alignment or
    // ellipsis bit still fails the row.
    const quint32 alignAndTrim =
        kDrawTextCenter | kDrawTextRight | kDrawTextEndEllipsis | kDrawTextPathEllipsis | kDrawTextWordEllipsis;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CStaticInfo info = Label(false);
        info.Align = row.Align;
        info.Trimming = row.Trimming;
        EXPECT_EQ(BuildStaticDrawTextFlags(info) & alignAndTrim, row.Flags);
        const CStringFormat format = BuildStaticStringFormat(info);
        EXPECT_EQ(format.Alignment, row.Alignment);
        EXPECT_EQ(format.LineAlignment, EStringAlignment::Near) << "the vertical alignment is measured";
        EXPECT_EQ(format.Trimming, row.FormatTrimming);
    }
}

// The default is added to Top in the unit the placement already uses, with no conversion: 7 + 10 =
// 17 in dialog units, 7 + 21 = 28 in pixels. A given Bottom of 40 is left alone.
TEST(StaticLayout, DefaultHeightIsTenDialogUnitsOrTwentyOnePixels)
{
    struct Row
    {
        const char* Name;
        bool HeightGiven;
        bool SizeInPixels;
        int Bottom;
    };
    const Row rows[] = {
        {"dialog units", false, false, 7 + 10},
        {"pixels", false, true, 7 + 21},
        {"given height", true, false, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CStaticInfo info = Label(row.HeightGiven, row.SizeInPixels);
        // Completes the record in place, replacing the -1 in Bottom.
        CompleteStaticPlacement(info);
        EXPECT_EQ(info.Placement.Bottom, row.Bottom);
    }
}

TEST(StaticLayout, AntiAliasedTextTopFollowsTheVerticalAlignment)
{
    // With an offset of (1, 1), a label 100 wide is laid out from -1 to 101, one pixel beyond
    // either side, while the height stays 40 and only starts one pixel lower. This rectangle is
    // the input of every row below.
    const QRectF layout = StaticGdipLayoutRect(QSize(100, 40), QPoint(1, 1));
    EXPECT_EQ(layout, QRectF(-1, 1, 102, 40));
    struct Row
    {
        const char* Name;
        int VAlign;
        double Measured;
        double Top;
    };
    // Top alignment ignores the measured height. At the bottom, 13.4 counts as 14, giving 1 + 40 -
    // 14 = 27; without rounding up it would be 27.6.
    const Row rows[] = {
        {"top", T::kVAlignTop, 13.4, 1.0},
        // (40 - 14) / 2 + 1 = 14.
        {"centre, measured height rounded up", T::kVAlignCenter, 13.4, 14.0},
        // (40 - 13) / 2 + 1 = 14.5, whose integer part is 14.
        {"centre, integer part", T::kVAlignCenter, 13.0, 14.0},
        {"bottom", T::kVAlignBottom, 13.4, 1.0 + 40.0 - 14.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_DOUBLE_EQ(StaticGdipTextTop(layout, row.Measured, row.VAlign), row.Top);
    }
}

TEST(StaticLayout, AutoWidthIsTheMeasuredWidthPlusTheOffset)
{
    struct Row
    {
        const char* Name;
        double Measured;
        double Layout;
        bool AntiAliased;
        int Width;
    };
    const Row rows[] = {
        {"classic path grows past the label", 180.0, 102.0, false, 181},
        {"classic path shrinks", 40.2, 102.0, false, 42},
        {"anti-aliased path never grows past its layout width", 180.0, 102.0, true, 103},
        {"anti-aliased path shrinks", 40.0, 102.0, true, 41},
        {"empty caption", 0.0, 102.0, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(AutoAdjustedWidth(row.Measured, row.Layout, row.AntiAliased, 1), row.Width);
    }
}

// The new edge is Left + Delta, held between MinimumLeft and Right - 1 so that at least one pixel
// of width remains: 100 + 500 stops at 199.
TEST(StaticLayout, LeftEdgeMovesByTheDeltaAndStaysInside)
{
    struct Row
    {
        const char* Name;
        int Left;
        int Right;
        int Delta;
        int MinimumLeft;
        int ExpectedLeft;
        // True only when the content area's edge stopped the move. Stopping at the right edge does
        // not count, nor does landing exactly on the minimum, as 30 - 20 = 10 does.
        bool Clamped;
    };
    // For a control that starts at 4, left of the minimum of 10, the limit is its own position:
    // -16 becomes 4, not 10, so a move to the left never pushes it right.
    const Row rows[] = {
        {"wider caption moves the edge right", 100, 200, 12, 10, 112, false},
        {"narrower caption moves it left", 100, 200, -30, 10, 70, false},
        {"never reaches the right edge", 100, 200, 500, 10, 199, false},
        {"stops at the content area's left edge", 30, 200, -50, 10, 10, true},
        {"exactly at the content edge is inside", 30, 200, -20, 10, 10, false},
        {"a control already left of the content area stays where it is", 4, 200, -20, 10, 4, true},
        {"a control without width does not move", 50, 50, 12, 10, 50, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const CLeftEdgeMove move = MoveLeftEdge(row.Left, row.Right, row.Delta, row.MinimumLeft);
        EXPECT_EQ(move.Left, row.ExpectedLeft);
        EXPECT_EQ(move.Clamped, row.Clamped);
    }
}

} // namespace
