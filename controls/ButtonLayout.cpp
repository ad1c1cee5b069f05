#include "controls/ButtonLayout.h"

#include "controls/ButtonInfo.h"
#include "elements/InterfaceTextElmt.h"
#include "platform/SurfaceLimits.h"

#include <algorithm>
#include <cmath>

namespace {

using C = CButtonDefinition;
using T = CInterfaceTextElmt;

// The picture's corner, which may lie between pixels when it follows a
// caption of a fractional width, and the size it is drawn at.
struct CImagePlace
{
    double X = 0.0;
    double Y = 0.0;
    int Width = 0;
    int Height = 0;
};

// A centred picture is squeezed into what is left of the area right and
// below its corner; a picture beside an aligned caption keeps its size.
void CutToArea(CImagePlace& place, const QSize& image, const QSize& area)
{
    place.Width = image.width();
    place.Height = image.height();
    if (place.X + image.width() > area.width())
        place.Width = int(area.width() - place.X);
    if (place.Y + image.height() > area.height())
        place.Height = int(area.height() - place.Y);
}

// The caption's left edge for its measured width.
double CaptionX(const CButtonLayoutInput& in, const QSize& area, double captionWidth)
{
    const bool imageLeft = in.ImageAlign == C::kImageLeft;
    const int imageWidth = in.Image ? in.Image->width() : 0;
    switch (in.Align) {
    case T::kAlignLeft:
        return 4 + (in.Image && imageLeft ? imageWidth + in.ImageMargin : 0);
    case T::kAlignRight:
        return area.width() - (captionWidth + 4);
    default: {
        double x = (area.width() - captionWidth) / 2.0;
        // The half is taken by integer halving, so an odd sum loses a pixel.
        if (in.Image)
            x += (imageLeft ? 1 : -1) * ((in.ImageMargin + imageWidth) / 2);
        return x;
    }
    }
}

// The picture beside a caption drawn at `caption`. It goes before the
// caption, except after a centred caption when the picture is aligned
// right. A left-aligned caption does not move for a picture aligned right,
// so both then start 4 pixels in.
CImagePlace ImageBesideCaption(const CButtonLayoutInput& in, const QSize& area, const QRectF& caption)
{
    const QSize image = *in.Image;
    CImagePlace place;
    place.Y = (area.height() - image.height()) / 2;
    const double before = std::trunc(caption.x()) - in.ImageMargin - image.width();
    switch (in.Align) {
    case T::kAlignLeft:
        place.X = 4;
        break;
    case T::kAlignRight:
        place.X = before;
        break;
    default:
        place.X = in.ImageAlign == C::kImageLeft ? before : std::trunc(caption.x()) + caption.width() + in.ImageMargin;
        break;
    }
    if (in.Align == T::kAlignLeft || in.Align == T::kAlignRight) {
        place.Width = image.width();
        place.Height = image.height();
    } else {
        CutToArea(place, image, area);
    }
    return place;
}

// A picture without a caption is centred on the area, even when it is
// larger than the area.
CImagePlace ImageAlone(const QSize& image, const QSize& area)
{
    CImagePlace place;
    place.X = (area.width() - image.width()) / 2;
    place.Y = (area.height() - image.height()) / 2;
    CutToArea(place, image, area);
    return place;
}

// The focus rectangle keeps 4 pixels from the area's sides and 3 from its
// top and bottom, and is pushed out to enclose a drawn picture that reaches
// over it, though never onto the area's outermost pixels.
QRect FocusRectangle(const QSize& area, const std::optional<CImagePlace>& drawn)
{
    // Left, top, right and bottom as edges (right and bottom exclusive).
    int left = 4;
    int top = 3;
    int right = area.width() - 4;
    int bottom = area.height() - 3;
    if (drawn) {
        const CImagePlace& p = *drawn;
        if (p.X <= left)
            left = std::max(1, int(std::trunc(p.X)) - 1);
        if (p.Y <= top)
            top = std::max(1, int(std::trunc(p.Y)) - 1);
        if (p.X + p.Width >= right)
            right = std::min(int(std::trunc(p.X + p.Width)) + 1, area.width() - 1);
        if (p.Y + p.Height >= bottom)
            bottom = std::min(int(std::trunc(p.Y + p.Height)) + 1, area.height() - 1);
    }
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

int LimitMoveWhenPushed(qint64 move, const QSize& body)
{
    const int side = LimitSurfaceSide(std::max(body.width(), body.height()));
    return int(std::clamp<qint64>(move, -kMaxSurfaceSide, kMaxSurfaceSide - side));
}

CButtonLayout ComputeButtonLayout(const CButtonLayoutInput& input)
{
    // Limited sides and offsets add, subtract and quadruple without
    // overflowing, whatever numbers the file gave.
    CButtonLayoutInput in = input;
    in.Client = LimitSurfaceSize(input.Client);
    in.ShadowMargin = LimitSurfaceOffset(input.ShadowMargin);
    in.MoveWhenPushed = LimitSurfaceOffset(input.MoveWhenPushed);
    in.ImageMargin = LimitSurfaceOffset(input.ImageMargin);

    CButtonLayout layout;
    const int width = in.Client.width();
    const int height = in.Client.height();
    const int margin = in.ShadowMargin;

    // The room is kept whenever anything may need it, so that the caption
    // and the picture stay put from one state to the next.
    layout.Shift = (in.Shadow || in.MoveWhenPushed != 0 || in.ExtraMargin) ? margin : 0;
    layout.Area = QSize(width - layout.Shift, height - layout.Shift);
    // A pushed button that moves shows no shadow under its moved face.
    layout.DrawShadow = in.Shadow && (!in.Pushed || in.MoveWhenPushed == 0);
    if (layout.DrawShadow && width >= 4 * margin && height >= 4 * margin && width > 0 && height > 0)
        layout.ShadowFocus = CShadowFocusScales{float(width - 4 * margin) / float(width),
                                                float(height - 4 * margin) / float(height)};

    const QSize area = layout.Area;
    double boxWidth = area.width() - 6;
    const double boxHeight = area.height() - 4;
    if (in.Image)
        boxWidth -= in.Image->width() + in.ImageMargin;
    layout.TextBox = QSizeF(boxWidth, boxHeight);

    std::optional<CImagePlace> place;
    if (in.MeasureCaption && boxWidth > 0 && boxHeight > 0) {
        const QSizeF measured = in.MeasureCaption(layout.TextBox);
        if (!measured.isEmpty()) {
            const double w = measured.width();
            const double h = measured.height();
            const double y = std::ceil((area.height() - h) / 2.0);
            layout.Text = QRectF(CaptionX(in, area, w), y, w, h);
            if (in.Image)
                place = ImageBesideCaption(in, area, *layout.Text);
        }
    }
    if (!layout.Text && in.Image)
        place = ImageAlone(*in.Image, area);

    // A picture cut to nothing is not drawn and does not widen the focus
    // rectangle.
    if (place) {
        const QRect destination(int(std::trunc(place->X)), int(std::trunc(place->Y)), place->Width, place->Height);
        if (destination.width() > 0 && destination.height() > 0)
            layout.Image = destination;
        else
            place.reset();
    }
    layout.Focus = FocusRectangle(area, place);
    return layout;
}
