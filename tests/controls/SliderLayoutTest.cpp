// The slider's pure arithmetic: which style bits each tick setting gives,
// the tick frequency in unsigned 32-bit arithmetic (wrapping for a huge
// `AutoTicks`), the number of marks a track bar reports, and where the
// marks go, as pixel positions for both orientations and both sides.

#include "controls/SliderLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace SliderStyle;
using CSliderInfo = CSliderDefinition::CSliderInfo;

struct CStyleRow
{
    const char* Name;
    int TickMarks;
    quint32 AutoTicks;
    // 0 is horizontal and 1 is vertical.
    int Orientation;
    bool SelRange;
    quint32 Expected;
};

TEST(SliderLayout, StyleOfEachTickSetting)
{
    // Below is the plain case and adds no bit, so without auto ticks the style is 0. With
    // kTicksNone the value of AutoTicks makes no difference: kNoTicks and kBoth are set and
    // kAutoTicks is left out. The size of AutoTicks does not enter the style; 25 and 1 both just
    // set the bit.
    const CStyleRow rows[] = {
        {"bottom with auto ticks (the defaults)", CSliderDefinition::kTicksBottom, 25, 0, false, kAutoTicks},
        {"bottom without auto ticks", CSliderDefinition::kTicksBottom, 0, 0, false, 0},
        {"top with auto ticks", CSliderDefinition::kTicksTop, 25, 0, false, kTop | kAutoTicks},
        {"top without auto ticks", CSliderDefinition::kTicksTop, 0, 0, false, kTop},
        {"none with auto ticks", CSliderDefinition::kTicksNone, 25, 0, false, kNoTicks | kBoth},
        {"none without auto ticks", CSliderDefinition::kTicksNone, 0, 0, false, kNoTicks | kBoth},
        {"vertical with a selection range", CSliderDefinition::kTicksBottom, 1, 1, true,
         kVertical | kEnableSelRange | kAutoTicks},
    };
    for (const CStyleRow& row : rows) {
        CSliderInfo info;
        info.TickMarks = row.TickMarks;
        info.AutoTicks = row.AutoTicks;
        info.Orientation = row.Orientation;
        info.EnableSelRange = row.SelRange;
        const quint32 style = SliderKindStyle(info);
        EXPECT_EQ(style, row.Expected) << row.Name;
        // The expected answer is worked out from the row's style bits: marks are drawn when
        // kAutoTicks is set and kNoTicks is not.
        EXPECT_EQ(SliderDrawsTicks(style), (row.Expected & kAutoTicks) != 0 && (row.Expected & kNoTicks) == 0)
            << row.Name;
    }
}

struct CFrequencyRow
{
    const char* Name;
    qint32 Minimum;
    qint32 Maximum;
    // A percentage of the range, not a distance in slider units.
    quint32 AutoTicks;
    quint32 Frequency;
    // Wider than the other fields, since a range over all of qint32 spans 2^32 - 1, which a qint32
    // can't hold.
    qint64 Reported;
};

TEST(SliderLayout, FrequencyAndReportedTicks)
{
    // The frequency is range x AutoTicks / 100 with the product cut to 32 bits: 2^31 x 100 is a
    // multiple of 2^32 and gives 0. The reported count is the two ends plus the marks strictly
    // between them: -50 to 50 by 10 has nine inner marks, so 11. A frequency of 0, or one that
    // reaches the far end at once, leaves the two ends.
    const CFrequencyRow rows[] = {
        {"every 25 over 0 to 100: three inner marks", 0, 100, 25, 25, 5},
        {"every 50: one inner mark", 0, 100, 50, 50, 3},
        {"every 30: marks at 30, 60 and 90", 0, 100, 30, 30, 5},
        {"every 10 over -50 to 50", -50, 50, 10, 10, 11},
        {"quotient truncated: 3 x 25 / 100 is 0, ends only", 0, 3, 25, 0, 2},
        {"2^31 x 100 wraps to 0: ends only", 0, 100, 0x80000000u, 0, 2},
        {"2^31 x 1 wraps within 32 bits", 0, 1, 0x80000000u, 0x80000000u / 100u, 2},
        {"100 percent: ends only", 0, 100, 100, 100, 2},
        {"an empty range", 5, 5, 25, 0, 2},
    };
    for (const CFrequencyRow& row : rows) {
        // The computed frequency goes on into the tick count, so a frequency of 0 must be accepted
        // there without a division by it.
        const quint32 frequency = SliderTickFrequency(row.Minimum, row.Maximum, row.AutoTicks);
        EXPECT_EQ(frequency, row.Frequency) << row.Name;
        EXPECT_EQ(SliderReportedTickCount(row.Minimum, row.Maximum, frequency), row.Reported) << row.Name;
    }
}

TEST(SliderLayout, RangeEndsAreCutTo16Bits)
{
    EXPECT_EQ(SliderRangeEnd(100), 100);
    EXPECT_EQ(SliderRangeEnd(-100), -100);
    // The low 16 bits are kept and read as a signed number, so 70000 becomes 4464 and 32768
    // becomes -32768. The lowest qint32 has all its low bits clear and gives 0.
    EXPECT_EQ(SliderRangeEnd(70000), 70000 - 65536);
    EXPECT_EQ(SliderRangeEnd(32768), -32768);
    EXPECT_EQ(SliderRangeEnd(std::numeric_limits<qint32>::min()), 0);
}

struct CTickRow
{
    const char* Name;
    CSliderTickGeometry Geometry;
    // The order counts in the comparison: the near end, the far end, then the inner marks.
    std::vector<QLine> Expected;
};

TEST(SliderLayout, TickPositions)
{
    // A horizontal slider 150 x 30 whose channel spans it and whose thumb
    // (11 wide) sits at 8..24; h = 5.
    CSliderTickGeometry horizontal;
    // h is half the thumb's width, 11 / 2 = 5. The near end mark is at 0 + 5, the far one at 150 -
    // 1 - 5 = 144. Marks below the thumb start two pixels under its last row: 24 + 2 = 26.
    horizontal.ChannelStart = 0;
    horizontal.ChannelEnd = 150;
    horizontal.Thumb = QRect(0, 8, 11, 17);
    horizontal.Size = QSize(150, 30);
    horizontal.ReportedTicks = 5;
    CSliderTickGeometry top = horizontal;
    top.TicksTopOrLeft = true;
    CSliderTickGeometry topClamped = top;
    // Five pixels above row 2 would be -3, so the marks start at 0 and keep their length.
    topClamped.Thumb = QRect(0, 2, 11, 17);
    CSliderTickGeometry bottomClamped = horizontal;
    // The thumb now ends at row 28, so its marks would start at 30, outside a height of 30. They
    // start at row 29 instead.
    bottomClamped.Thumb = QRect(0, 12, 11, 17);
    CSliderTickGeometry ends = horizontal;
    ends.ReportedTicks = 3;
    // A vertical slider 30 x 100 with its channel from 4 to 96 and a thumb
    // 10 tall at x 6..22; h = 5.
    CSliderTickGeometry vertical;
    // The far end mark is at 96 - 1 - 5 = 90, while the inner marks divide a span of 82 that
    // starts at 9 and are rounded down: 29.5 gives 29 and 70.5 gives 70.
    vertical.Vertical = true;
    vertical.ChannelStart = 4;
    vertical.ChannelEnd = 96;
    vertical.Thumb = QRect(6, 4, 17, 10);
    vertical.Size = QSize(30, 100);
    vertical.ReportedTicks = 5;
    CSliderTickGeometry left = vertical;
    left.TicksTopOrLeft = true;

    // Span 150 - 11 = 139: inner marks at 5 + 139 x i / 4 = 39, 74, 109.
    const CTickRow rows[] = {
        {"below: ends at 5 and 144, inner evenly",
         horizontal,
         {QLine(5, 26, 5, 28), QLine(144, 26, 144, 28), QLine(39, 26, 39, 28), QLine(74, 26, 74, 28),
          QLine(109, 26, 109, 28)}},
        {"above: 5 pixels over the thumb",
         top,
         {QLine(5, 3, 5, 5), QLine(144, 3, 144, 5), QLine(39, 3, 39, 5), QLine(74, 3, 74, 5), QLine(109, 3, 109, 5)}},
        {"above, kept inside at 0", topClamped, {QLine(5, 0, 5, 2), QLine(144, 0, 144, 2), QLine(39, 0, 39, 2),
                                                 QLine(74, 0, 74, 2), QLine(109, 0, 109, 2)}},
        {"below, kept inside at the last row",
         bottomClamped,
         {QLine(5, 29, 5, 31), QLine(144, 29, 144, 31), QLine(39, 29, 39, 31), QLine(74, 29, 74, 31),
          QLine(109, 29, 109, 31)}},
        {"three reported: the ends only", ends, {QLine(5, 26, 5, 28), QLine(144, 26, 144, 28)}},
        // Span 92 - 10 = 82: inner at 9 + 82 x i / 4 = 29, 50, 70.
        {"vertical, right of the thumb",
         vertical,
         {QLine(24, 9, 26, 9), QLine(24, 90, 26, 90), QLine(24, 29, 26, 29), QLine(24, 50, 26, 50),
          QLine(24, 70, 26, 70)}},
        {"vertical, left of the thumb",
         left,
         {QLine(1, 9, 3, 9), QLine(1, 90, 3, 90), QLine(1, 29, 3, 29), QLine(1, 50, 3, 50), QLine(1, 70, 3, 70)}},
    };
    for (const CTickRow& row : rows)
        EXPECT_EQ(SliderTickLines(row.Geometry), row.Expected) << row.Name;
}

TEST(SliderLayout, MoreMarksThanPixelsFillTheChannelOnce)
{
    CSliderTickGeometry geometry;
    geometry.ChannelEnd = 50;
    geometry.Thumb = QRect(0, 0, 10, 10);
    geometry.Size = QSize(50, 20);
    // 65535 inner marks share a span of 50 - 10 = 40 pixels, so many fall on the same pixel, and
    // drawing each of them would repeat lines.
    geometry.ReportedTicks = 65537;
    const std::vector<QLine> lines = SliderTickLines(geometry);
    // The two ends and one mark on every pixel between them, not 65535 marks.
    ASSERT_EQ(lines.size(), 2u + 39u);
    EXPECT_EQ(lines[0].x1(), 5);
    EXPECT_EQ(lines[1].x1(), 44);
    EXPECT_EQ(lines[2].x1(), 6);
    // The last inner mark lands on the same pixel as the far end mark: the largest offset, 40 x
    // 65535 / 65536, is rounded down to 39, and 5 + 39 = 44. Pixels 6 to 44 make the 39 inner
    // marks.
    EXPECT_EQ(lines.back().x1(), 44);
}

} // namespace
