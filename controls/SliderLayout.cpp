/*
 * Derives a slider's style bits and tick marks by arithmetic alone. The record gives the style,
 * the range and `AutoTicks` give a frequency, and the frequency gives the reported tick count.
 * That count enters the geometry from which the mark lines are computed.
 */
#include "controls/SliderLayout.h"

#include <algorithm>

quint32 SliderKindStyle(const CSliderDefinition::CSliderInfo& info)
{
    using namespace SliderStyle;
    quint32 style = 0;
    if (info.Orientation == CSliderDefinition::kVertical)
        style |= kVertical;
    if (info.EnableSelRange)
        style |= kEnableSelRange;
    const bool autoTicks = info.AutoTicks > 0;
    switch (info.TickMarks) {
    case CSliderDefinition::kTicksTop:
        style |= kTop | (autoTicks ? kAutoTicks : 0u);
        break;
    case CSliderDefinition::kTicksNone:
        // The automatic tick bit is left out here even when `AutoTicks` is above 0.
        style |= kNoTicks | kBoth;
        break;
    default:
        // Below (or right of) the channel is the track bar's own default.
        style |= autoTicks ? kAutoTicks : 0u;
        break;
    }
    return style;
}

bool SliderDrawsTicks(quint32 style)
{
    return (style & SliderStyle::kAutoTicks) != 0 && (style & SliderStyle::kNoTicks) == 0;
}

qint32 SliderRangeEnd(qint32 value)
{
    // The low 16 bits are read back as signed: 40000 becomes -25536 and 70000 becomes 4464.
    return qint16(quint16(quint32(value) & 0xFFFFu));
}

quint32 SliderTickFrequency(qint32 minimum, qint32 maximum, quint32 autoTicks)
{
    // For -10 to 10 with 25 percent the span is 20 and the result 500 / 100 = 5.
    const quint32 span = quint32(maximum) - quint32(minimum);
    return quint32(span * autoTicks) / 100u;
}

qint64 SliderReportedTickCount(qint32 minimum, qint32 maximum, quint32 frequency)
{
    const qint64 span = qint64(maximum) - minimum;
    // This also keeps a zero frequency away from the division below.
    if (frequency == 0 || span <= 1)
        return 2;
    // Taking one off the span keeps the maximum from counting twice: 0 to 100 by 25 gives 2 + 99 /
    // 25 = 5.
    return 2 + (span - 1) / frequency;
}

std::vector<QLine> SliderTickLines(const CSliderTickGeometry& geometry)
{
    const QRect& thumb = geometry.Thumb;
    const int thumbLength = geometry.Vertical ? thumb.height() : thumb.width();
    // The thumb's centre never reaches the channel's ends, so marks are inset by half its length.
    const int half = thumbLength / 2;
    // The cross position; the platform's rectangles have exclusive right and
    // bottom edges, QRect's are inclusive.
    int cross = 0;
    if (geometry.Vertical) {
        cross = geometry.TicksTopOrLeft ? std::max(0, thumb.left() - 5)
                                        : std::min(thumb.left() + thumb.width() + 1, geometry.Size.width() - 1);
    } else {
        cross = geometry.TicksTopOrLeft ? std::max(0, thumb.top() - 5)
                                        : std::min(thumb.top() + thumb.height() + 1, geometry.Size.height() - 1);
    }
    std::vector<QLine> lines;
    const auto mark = [&](int along) {
        if (geometry.Vertical)
            lines.emplace_back(cross, along, cross + 2, along);
        else
            lines.emplace_back(along, cross, along, cross + 2);
    };
    mark(geometry.ChannelStart + half);
    mark(geometry.ChannelEnd - half - 1);
    const qint64 intervals = geometry.ReportedTicks - 1;
    if (intervals > 2) {
        // With channel 0 to 110, a thumb 10 long and 5 reported ticks, the span is 100: the end
        // marks fall at 5 and 104, the inner ones at 30, 55 and 80.
        const qint64 span = qint64(geometry.ChannelEnd) - geometry.ChannelStart - thumbLength;
        // A huge count on a narrow slider would draw the same pixels over and
        // over; one mark per pixel of the channel is all that can show.
        const qint64 limit = std::max<qint64>(span, 1);
        if (intervals <= limit + 1) {
            for (qint64 i = 1; i < intervals; ++i)
                mark(int(geometry.ChannelStart + half + span * i / intervals));
        } else {
            for (qint64 p = 1; p < limit; ++p)
                mark(int(geometry.ChannelStart + half + p));
        }
    }
    return lines;
}
