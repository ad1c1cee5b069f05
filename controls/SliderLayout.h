#pragma once

// The pure arithmetic of the slider: its style bits, the tick frequency it
// asks for, the number of tick marks a track bar reports for it, and where
// the slider draws those marks itself. No widgets here.

#include "controls/SliderInfo.h"

#include <QLine>
#include <QRect>
#include <QSize>
#include <QtGlobal>
#include <vector>

namespace SliderStyle {
// The track bar's style bits, with the values of the interface files' home
// platform. On a vertical slider kTop puts the marks on the left.
constexpr quint32 kAutoTicks = 0x0001u;
constexpr quint32 kVertical = 0x0002u;
constexpr quint32 kTop = 0x0004u;
constexpr quint32 kBoth = 0x0008u;
constexpr quint32 kNoTicks = 0x0010u;
constexpr quint32 kEnableSelRange = 0x0020u;
} // namespace SliderStyle

// The slider's own style bits (without the common ones).
quint32 SliderKindStyle(const CSliderDefinition::CSliderInfo& info);

// Whether the slider draws its tick marks: it has automatic ticks and is
// not told to have none.
bool SliderDrawsTicks(quint32 style);

// The range a track bar takes: each end cut to 16 bits, as the message that
// sets both at once carries them.
qint32 SliderRangeEnd(qint32 value);

// The distance between automatic tick marks: (maximum - minimum) x auto
// ticks / 100 in unsigned 32-bit arithmetic, the quotient truncated. A huge
// `AutoTicks` wraps around and may give 0, which means no marks between
// the ends.
quint32 SliderTickFrequency(qint32 minimum, qint32 maximum, quint32 autoTicks);

// The number of tick marks a track bar reports for a range and frequency:
// the two ends and every multiple of the frequency strictly inside.
qint64 SliderReportedTickCount(qint32 minimum, qint32 maximum, quint32 frequency);

// What the tick drawing needs to know about the slider as it is laid out.
struct CSliderTickGeometry
{
    bool Vertical = false;
    // `TickMarks` "Top": the marks go above (left of a vertical) the thumb.
    bool TicksTopOrLeft = false;
    // The channel along the slider: start and exclusive end.
    int ChannelStart = 0;
    int ChannelEnd = 0;
    // The thumb, in widget coordinates.
    QRect Thumb;
    QSize Size;
    // As SliderReportedTickCount gives it.
    qint64 ReportedTicks = 0;
};

// The tick marks, each three pixels long across the slider (both end points
// included): one at each end of the thumb's travel and, when more than
// three marks are reported, the inner ones spread evenly between them.
std::vector<QLine> SliderTickLines(const CSliderTickGeometry& geometry);
