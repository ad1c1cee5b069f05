#pragma once

// The arithmetic of a link: the colour its text takes in each state,
// whether it is underlined, and the rectangle it takes when it fits itself
// to its text. The live link (CInterfaceLinkCtrl) calls these steps while it
// paints; nothing here draws or measures, so each can be checked with plain
// numbers.

#include "controls/LinkInfo.h"
#include "platform/ColorMath.h"

#include <QRect>
#include <QSize>

// The colour of the link's text. While the link is hot or pushed: its hot
// text colour with the saturation times 1.2 and then the lightness times
// 0.8, or, without a hot text colour (0), the accent colour with the
// saturation times 1.6 and then the lightness times 0.7. Otherwise its text
// colour as it is, or, without one, the accent colour with the saturation
// times 1.6 and then the lightness times 0.5. Alpha is kept in every case.
CArgb LinkTextColor(CArgb textColor, CArgb hotTextColor, CArgb accent, bool hotOrPushed);

// Whether the text is underlined: always with Always, never with Never,
// and with WhenHot only while the link is hot or pushed. An unknown mode
// counts as Always, the default of the record.
bool LinkUnderlined(int underline, bool hotOrPushed);

// The rectangle a link takes when it fits itself to its text, in the
// coordinates of `remembered` (the rectangle it was placed in). `measured`
// is the text's extent, measured from the corner of `remembered` shrunk by
// the border on each side; `border` is the room kept around the text for
// the focus rectangle. The top is the measured top less the border height;
// the left is, by `align` (CInterfaceTextElmt::EHorizontalAlign), the
// measured left less the border width (Left), the measured left plus half
// the difference of the remembered and the measured widths less the border
// width (Center), or the remembered right edge less the measured width and
// the border width (Right). The size is the measured one plus the border on
// each side.
QRect FitLinkRect(const QRect& remembered, const QRect& measured, int align, QSize border);
