#pragma once

// The arithmetic of a label: how its definition becomes the text format of
// the path it draws with and its default height, where its text sits
// vertically, how wide it becomes when it fits its width to its text, and
// where the left edge of a control that names it goes when the caption's
// width changed. The painter (CStaticPainter) and the live label call these
// steps; nothing here draws or measures, so each can be checked with plain
// numbers.

#include "controls/StaticInfo.h"
#include "platform/TextLayout.h"

#include <QPoint>
#include <QRectF>
#include <QSize>

// The anti-aliased path's format: whole lines only, one line unless the
// label wraps and the file gave its height, the trimming of its `Trimming`
// and the horizontal alignment of its `Align`. The vertical alignment is
// applied by measuring (StaticTextTop), not by the format.
CStringFormat BuildStaticStringFormat(const CStaticDefinition::CStaticInfo& info);
// The opaque path's text-output flags: no prefixes; word breaks as an edit
// box shows them when the label wraps and the file gave its height, one
// line otherwise; the trimming of `Trimming` and the alignment of `Align`.
quint32 BuildStaticDrawTextFlags(const CStaticDefinition::CStaticInfo& info);
// Gives a label without a height its default one: 10 dialog units, or 21
// pixels when its size is in pixels. Call it after the format and the
// flags were built, which ask whether the file gave the height.
void CompleteStaticPlacement(CStaticDefinition::CStaticInfo& info);

// The rectangle the anti-aliased path lays the caption out in, for a client
// of that size: it starts two pixels left of the text offset and is two
// pixels wider than the client, so that the format's side margin does not
// push the text away from the label's left edge.
QRectF StaticGdipLayoutRect(QSize client, QPoint textOffset);
// The top of the anti-aliased text for the label's `VAlign`: the layout's
// top for Top; for Center the integer part of the middle position; for
// Bottom the layout's bottom less the measured height rounded up.
double StaticGdipTextTop(const QRectF& layout, double measuredHeight, int verticalAlign);

// The width of a label that fits its width to its caption: the caption's
// measured one-line width plus the text offset. The anti-aliased path
// measures within its layout rectangle, so its width never grows past that
// rectangle's width.
int AutoAdjustedWidth(double measuredWidth, double layoutWidth, bool antiAliased, int textOffsetX);

// The horizontal edges of a control that names a label, after the label's
// caption changed its width by `delta` pixels: the left edge moves by the
// delta and the right edge stays. The left edge never reaches the right
// edge (at most right - 1), and it never moves left of `minimumLeft` (the
// content area's left edge) unless it already was there; `Clamped` says
// that the second limit applied.
struct CLeftEdgeMove
{
    int Left = 0;
    bool Clamped = false;
};
CLeftEdgeMove MoveLeftEdge(int left, int right, int delta, int minimumLeft);
