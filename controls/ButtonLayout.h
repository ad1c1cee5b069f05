#pragma once

// The arithmetic of the push button's gradient look: the room kept right and
// below the body for the shadow or the pushed offset, whether the shadow is
// drawn and how its brush is focused, and where the caption, the picture and
// the focus rectangle go. The painter (CButtonPainter) calls it once per
// paint and draws at the places it returns; nothing here draws, and the
// caption is measured through a function the painter gives, so the
// placement can be checked without a font.

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <functional>
#include <optional>

// The size a caption takes when laid out in a box of the given size.
using CMeasureCaption = std::function<QSizeF(const QSizeF& box)>;

struct CButtonLayoutInput
{
    QSize Client;
    // The room kept right and below the body (CButtonPainter::ShadowMargin()).
    int ShadowMargin = 4;
    // The definition's MoveWhenPushed and ExtraMargin.
    int MoveWhenPushed = 0;
    bool ExtraMargin = false;
    // The gradient of the state being painted has a shadow.
    bool Shadow = false;
    bool Pushed = false;
    // The caption's CInterfaceTextElmt::EHorizontalAlign.
    int Align = 0;
    // The picture's size when the button has one, its
    // CButtonDefinition::EImageAlign and the pixels between it and the
    // caption.
    std::optional<QSize> Image;
    int ImageAlign = 0;
    int ImageMargin = 2;
    // Measures the caption; empty when the button has no caption.
    CMeasureCaption MeasureCaption;
};

// The brush of the shadow gets these focus scales.
struct CShadowFocusScales
{
    float X = 1.0f;
    float Y = 1.0f;
};

struct CButtonLayout
{
    // The room kept right and below, and the area that the caption, the
    // picture and the focus rectangle are placed in: the client less that
    // room. The body's gradient reaches colour 2 at the area's bottom.
    int Shift = 0;
    QSize Area;
    bool DrawShadow = false;
    // Only for a drawn shadow on a client at least four margins wide and high.
    std::optional<CShadowFocusScales> ShadowFocus;
    // The box the caption is measured in; it is measured only when both
    // sides are positive.
    QSizeF TextBox;
    // Where the caption is drawn; nothing when it is not drawn (no caption,
    // a box too small or an empty measured size).
    std::optional<QRectF> Text;
    // Where the whole picture is stretched to; nothing when it is not drawn.
    std::optional<QRect> Image;
    // The focus rectangle, widened around a picture that reaches over its
    // edges; possibly empty, and then not drawn.
    QRect Focus;
};

// Any input is accepted: the client is limited to the largest surface
// (kMaxSurfaceSide) and the margin and the move to as far either way, so
// extreme values from a file cannot overflow.
CButtonLayout ComputeButtonLayout(const CButtonLayoutInput& input);

// How far a button moves when pushed, limited so that the control, which
// is made larger than its body by the move to make room for it, stays
// within the largest surface: at most kMaxSurfaceSide less the body's
// larger side (never below 0, so a body as large as a surface keeps no
// room to move), and at least -kMaxSurfaceSide (a negative move makes the
// control smaller than its body). An empty body applies the bounds alone.
int LimitMoveWhenPushed(qint64 move, const QSize& body);
