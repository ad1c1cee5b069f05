/*
 * Paints a push button from its own copy of the definition, either as a rounded gradient body with
 * caption, picture and focus rectangle or as lists of drawn elements. CompleteDefinition fills
 * m_info, which the later steps read, and FitToBody turns the body's size into the control's size.
 * BuildPaths must have run for the client size before a gradient look can appear, while a custom
 * look draws the lists that PrepareElements has handled. Render puts the surface behind the face,
 * calls Paint and, for a pushed gradient button, moves the finished face. Colours come from
 * ResolveGradient and positions from ComputeButtonLayout.
 */
#include "controls/ButtonPainter.h"

#include "controls/ButtonLayout.h"
#include "controls/CustomLook.h"
#include "elements/ElementHost.h"
#include "platform/Brushes.h"
#include "platform/Graphics.h"
#include "platform/ImageAttributes.h"
#include "platform/Pen.h"
#include "platform/RoundRectPath.h"
#include "platform/SurfaceLimits.h"
#include "resources/DefaultFont.h"
#include "resources/HostHelpers.h"
#include "platform/Rounding.h"

#include <QPainter>
#include <algorithm>

namespace {

using C = CInterfaceButtonCtrl;

constexpr CArgb kHighlightColor{0xFFF0F0F0u};
constexpr CArgb kShadowColor{0xFF554E44u};
// The same colour as kShadowColor at alpha 0x90, 144 of 255, so a disabled button's shadow is a
// little over half as strong.
constexpr CArgb kDisabledShadowColor{0x90554E44u};
constexpr CArgb kDefaultShadowColor{0xFF000E14u};
// Alpha 0x10 is 16 of 255: the shadow fades almost to nothing at its outer edge.
constexpr CArgb kShadowSurroundColor{0x10C8C8C8u};
constexpr CArgb kBuiltInDisabledColor1{0xFFEEEEEEu};
constexpr CArgb kBuiltInDisabledColor2{0xFFDEDEDEu};
// Pictures of a disabled button are drawn at this share of their opacity.
constexpr float kDisabledImageAlpha = 0.4f;

// A missing colour becomes 0, which is fully transparent. Tinting keeps the alpha, so a missing
// colour stays invisible even when tinted.
CArgb ArgbOf(const CSharedColorPtr& color)
{
    return color ? color->Argb : CArgb(0);
}

// The accent colour's red, green and blue with the colour's own alpha.
CArgb Tinted(CArgb argb, CArgb accent)
{
    // For example, 0x80112233 with the accent 0xFF336699 gives 0x80336699.
    return accent.WithAlpha(argb.Alpha());
}

// One shadow among Normal, Hot and Pushed is enough. The room is kept for the button as a whole,
// so the body does not change size when the state changes.
bool AnyShadow(const CInterfaceButtonCtrl::CButtonInfo& info)
{
    return std::any_of(info.Gradients.begin(), info.Gradients.end(),
                       [](const CInterfaceButtonCtrl::CButtonGradient& g) { return g.Shadow; });
}

} // namespace

// The gradient runs from y = 0 to `bottom`. For a bottom of 40, Average keeps colour 1 down to 10,
// blends until 30 and keeps colour 2 from there; Strong switches from colour 1 to colour 2 at 20.
// Any other value leaves the plain blend over the whole height.
CLinearGradientBrush ButtonBodyBrush(int interpolation, CArgb color1, CArgb color2, int bottom)
{
    CLinearGradientBrush brush(QPointF(0, 0), QPointF(0, bottom), color1, color2);
    if (interpolation == C::kInterpolationAverage) {
        brush.SetInterpolationColors({color1, color1, color2, color2}, {0.0f, 0.25f, 0.75f, 1.0f});
    } else if (interpolation == C::kInterpolationStrong) {
        // The two halves meet without a blend.
        brush.SetInterpolationColors({color1, color1, color2, color2}, {0.0f, 0.5f, 0.5f, 1.0f});
    }
    return brush;
}

// Cuts the piece of `surface` that starts at `origin` and lies behind the button. Pixels the
// surface does not cover stay transparent, as does the whole picture without a surface. The result
// is null when no image of that size can be made, which Render tests before painting.
QImage ButtonBackground(const QSize& clientSize, const QImage* surface, const QPoint& origin)
{
    QImage face(clientSize, QImage::Format_ARGB32_Premultiplied);
    if (face.isNull())
        return face;
    face.fill(Qt::transparent);
    if (surface != nullptr && !surface->isNull()) {
        QPainter painter(&face);
        // Source mode copies the surface's pixels with their alpha instead of blending them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), *surface, QRect(origin, clientSize));
    }
    return face;
}

// Inverts the pixels under the dots by XOR with white, so the dots show on light and dark faces
// alike. A second XOR would restore a pixel, therefore each pixel of the frame may be visited only
// once.
void DrawFocusRectangle(CGraphics& graphics, const QRect& rect)
{
    if (!graphics.IsValid() || rect.isEmpty())
        return;
    QPainter& painter = graphics.Painter();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QColor(255, 255, 255));
    // The dots lie on the pixels whose coordinates add up to an even
    // number, as the platform's pattern brush aligned to the surface does,
    // so the corners of a rectangle at even coordinates are dotted.
    const auto dot = [&painter](int x, int y) {
        if (((x + y) & 1) == 0)
            painter.drawPoint(x, y);
    };
    const int right = rect.left() + rect.width() - 1;
    const int bottom = rect.top() + rect.height() - 1;
    for (int x = rect.left(); x <= right; ++x) {
        dot(x, rect.top());
        // In a rectangle one pixel high the top and bottom rows are the same; drawing both would
        // erase the dots again.
        if (bottom != rect.top())
            dot(x, bottom);
    }
    // The corners already belong to the rows above, so the columns leave out the first and last
    // row.
    for (int y = rect.top() + 1; y < bottom; ++y) {
        dot(rect.left(), y);
        if (right != rect.left())
            dot(right, y);
    }
    painter.restore();
}

// Takes over the record and fills in what the definition left open. False means that a gradient
// look lacks one of its two colours in some state; m_info has been replaced by then all the same.
bool CButtonPainter::CompleteDefinition(const CButtonInfo& info)
{
    m_info = info;
    CPlacement& placement = m_info.Placement;
    // A bottom of -1 marks a height that was not given. The default height is added to the top in
    // 64 bits, so a huge top cannot overflow before the clamp.
    if (placement.Bottom == -1)
        placement.Bottom = ClampToInt(qint64(placement.Top) + (placement.SizeInPixels ? kDefaultPixelHeight : kDefaultDialogHeight));

    // The size of the body in pixels is not known yet; FitToBody limits the
    // move further once it is.
    m_info.MoveWhenPushed = LimitMoveWhenPushed(m_info.MoveWhenPushed, QSize());
    UpdateRoom();

    // A custom look paints no gradients, so it needs neither the colour check nor the built-in
    // disabled gradient.
    if (m_info.CustomLook)
        return true;
    for (const CButtonGradient& gradient : m_info.Gradients) {
        if (!gradient.Color1 || !gradient.Color2)
            return false;
    }
    m_builtInDisabled = CButtonGradient();
    m_builtInDisabled.Color1 = std::make_shared<CSharedColor>(CSharedColor{kBuiltInDisabledColor1});
    m_builtInDisabled.Color2 = std::make_shared<CSharedColor>(CSharedColor{kBuiltInDisabledColor2});
    // The shadow follows the Normal state, so that disabling a button does not make its shadow
    // appear or vanish.
    m_builtInDisabled.Shadow = m_info.Gradients[C::kStateNormal].Shadow;
    m_builtInDisabled.Interpolation = C::kInterpolationStrong;
    return true;
}

void CButtonPainter::UpdateRoom()
{
    // The room for the shadow or the pushed offset: a custom look, or a
    // look without shadow and extra margin, needs just the pushed offset.
    m_shadowMargin = kDefaultShadowMargin;
    // With a move of 2 and no shadow or extra margin, margin and enlargement both become 2. With a
    // shadow on a gradient look the default margin is kept and becomes the enlargement. When
    // nothing needs room the enlargement stays 0.
    m_enlargement = 0;
    if (NeedsMargin()) {
        if (m_info.CustomLook || (!AnyShadow(m_info) && !m_info.ExtraMargin))
            m_shadowMargin = m_info.MoveWhenPushed;
        m_enlargement = m_shadowMargin;
    }
}

// Returns the control's size for a body in pixels: a body of 100 x 20 that only needs a move of 2
// gives 102 x 22. The room is worked out again after the move is limited, because the margin may
// be the move itself. The sums are made in 64 bits before they are limited.
QSize CButtonPainter::FitToBody(const QSize& body)
{
    m_info.MoveWhenPushed = LimitMoveWhenPushed(m_info.MoveWhenPushed, body);
    UpdateRoom();
    return LimitSurfaceSize(qint64(body.width()) + m_enlargement, qint64(body.height()) + m_enlargement);
}

bool CButtonPainter::NeedsMargin() const
{
    return m_info.MoveWhenPushed != 0 || AnyShadow(m_info) || m_info.ExtraMargin;
}

// The lists are passed as pointers into m_info, so what the two calls change there is what
// PaintCustomLook draws. For a gradient look `buttonText` is overwritten only by a caption that is
// not empty.
bool CButtonPainter::PrepareElements(IElementHost& window, QString& buttonText)
{
    std::vector<CLookElementList*> lists{&m_info.BaseElements};
    for (CInterfaceButtonCtrl::CElementList& list : m_info.StateElements)
        lists.push_back(&list);
    CloneLookElements(window, lists);
    if (!m_info.CustomLook) {
        if (!m_info.Caption.isEmpty())
            buttonText = m_info.Caption;
        return true;
    }
    return AttachLookElements(window, lists, buttonText);
}

// Makes the paths for the gradient look. The right and bottom edges are the last pixels, one less
// than the size. A client of 100 x 30 with a margin of 4 gives a shadow reaching to 99, 29, an
// outline to 95, 25 and an inner line from 1, 1 to 94, 24. The shadow spans the whole client, so
// it shows in the room right of and below the body.
void CButtonPainter::BuildPaths(const QSize& clientSize)
{
    if (m_info.CustomLook)
        return;
    int right = clientSize.width() - 1;
    int bottom = clientSize.height() - 1;
    if (right >= 12 && bottom >= 12) {
        m_shadow.Reset();
        BuildRoundRectPath(0, 0, right, bottom, 4, m_shadow);
    }
    if (right < 8 || bottom < 8)
        return;
    if (NeedsMargin()) {
        right -= m_shadowMargin;
        bottom -= m_shadowMargin;
    }
    m_outline.Reset();
    m_inner.Reset();
    BuildRoundRectPath(0, 0, right, bottom, 2, m_outline);
    BuildRoundRectPath(1, 1, right - 1, bottom - 1, 2, m_inner);
}

// Turns the gradient of a state into plain colours for one paint. A disabled button takes its own
// disabled gradient or else the built-in one, and is not tinted with the accent colour.
CButtonPainter::CResolvedGradient CButtonPainter::ResolveGradient(int state) const
{
    const CButtonGradient* source = nullptr;
    if (state == C::kStateDisabled)
        source = m_info.DisabledGradient ? m_info.DisabledGradient.get() : &m_builtInDisabled;
    else
        source = &m_info.Gradients[std::size_t(std::clamp(state, 0, 2))];
    CResolvedGradient out;
    out.Interpolation = source->Interpolation;
    out.Shadow = source->Shadow;
    out.Color1 = ArgbOf(source->Color1);
    out.Color2 = ArgbOf(source->Color2);
    out.Border = ArgbOf(source->BorderColor);
    // Tinting works on the copy, never on the colours the definition shares.
    if (state != C::kStateDisabled) {
        if (source->TintColor1)
            out.Color1 = Tinted(out.Color1, m_accentColor);
        if (source->TintColor2)
            out.Color2 = Tinted(out.Color2, m_accentColor);
        if (source->TintBorder)
            out.Border = Tinted(out.Border, m_accentColor);
    }
    // Without a border colour the outline takes colour 2, tinted or not.
    if (!source->BorderColor)
        out.Border = out.Color2;
    return out;
}

// The first source available wins: the definition's font, the fallback font, the host's default
// font, then a fixed one. The result is kept in m_captionFont, and while that is set the sources
// are not looked at again.
const CFont& CButtonPainter::CaptionFont()
{
    if (!m_captionFont) {
        if (m_info.Font)
            m_captionFont = CFont(m_info.Font->FaceName, float(m_info.Font->Size),
                                  (m_info.Font->Bold ? kFontStyleBold : 0) | (m_info.Font->Italic ? kFontStyleItalic : 0)
                                      | (m_info.Font->Underlined ? kFontStyleUnderline : 0)
                                      | (m_info.Font->Strikeout ? kFontStyleStrikeout : 0));
        else if (m_fallbackFont)
            m_captionFont = CFont(*m_fallbackFont);
        else if (const CDefaultFont* host = CDefaultFont::Instance())
            m_captionFont = CFont(host->GdipFont());
        else
            m_captionFont = CFont(QStringLiteral("MS Shell Dlg 2"), 8.0f, 0);
    }
    return *m_captionFont;
}

void CButtonPainter::Paint(CGraphics& graphics, const QSize& clientSize, const QString& text,
                           const CButtonPaintState& state)
{
    if (!graphics.IsValid())
        return;
    if (m_info.CustomLook)
        PaintCustomLook(graphics, clientSize, state);
    else
        PaintGradientLook(graphics, clientSize, text, state);
    graphics.Flush();
}

void CButtonPainter::PaintGradientLook(CGraphics& graphics, const QSize& clientSize, const QString& text,
                                       const CButtonPaintState& state)
{
    const CResolvedGradient gradient = ResolveGradient(state.State);
    // Nothing at all is painted, caption included, until the paths this state needs have been
    // built.
    if (m_outline.IsEmpty() || m_inner.IsEmpty() || (gradient.Shadow && m_shadow.IsEmpty()))
        return;
    const bool disabled = state.State == C::kStateDisabled;
    const bool pushed = state.State == C::kStatePushed;
    // A null image counts as no image, so the layout keeps no space for it beside the caption.
    const QImage* image = m_info.Image && !m_info.Image->isNull() ? m_info.Image.get() : nullptr;

    CButtonLayoutInput input;
    input.Client = clientSize;
    input.ShadowMargin = m_shadowMargin;
    input.MoveWhenPushed = m_info.MoveWhenPushed;
    input.ExtraMargin = m_info.ExtraMargin;
    input.Shadow = gradient.Shadow;
    input.Pushed = pushed;
    input.Align = m_info.Align;
    if (image != nullptr)
        input.Image = image->size();
    input.ImageAlign = m_info.ImageAlign;
    input.ImageMargin = m_info.ImageMargin;
    CStringFormat format = CStringFormat::GenericDefault();
    const CFont* font = nullptr;
    // The caption font is fixed at the first paint that has a caption to
    // draw, so a button without one never asks for it.
    if (!text.isEmpty()) {
        format.Flags |= kStringFormatNoWrap;
        format.HotkeyPrefix = state.HideAccel ? EHotkeyPrefix::Hide : EHotkeyPrefix::Show;
        font = &CaptionFont();
        // The caption is measured with the same font and format that draw it later, so the
        // measured box fits the drawn text. The function holds references to locals and must not
        // outlive this call.
        input.MeasureCaption = [&](const QSizeF& box) { return MeasureString(graphics, text, *font, box, format); };
    }
    const CButtonLayout layout = ComputeButtonLayout(input);

    graphics.SetSmoothingMode(ESmoothingMode::AntiAlias);
    if (layout.DrawShadow) {
        CPathGradientBrush shadow(m_shadow);
        shadow.SetCenterColor(disabled ? kDisabledShadowColor
                                       : (state.DefaultButton ? kDefaultShadowColor : kShadowColor));
        shadow.SetSurroundColor(kShadowSurroundColor);
        if (layout.ShadowFocus)
            shadow.SetFocusScales(layout.ShadowFocus->X, layout.ShadowFocus->Y);
        graphics.FillPath(shadow, m_shadow);
    }
    graphics.FillPath(ButtonBodyBrush(gradient.Interpolation, gradient.Color1, gradient.Color2, layout.Area.height()),
                      m_outline);
    // While pushed, the light inner line takes colour 2, so the highlight gives way to the body's
    // lower colour.
    if (m_info.InnerHighlight)
        graphics.DrawPath(CPen(pushed ? gradient.Color2 : kHighlightColor, 1.0f), m_inner);
    graphics.DrawPath(CPen(gradient.Border, 1.0f), m_outline);
    graphics.SetSmoothingMode(ESmoothingMode::Default);

    if (layout.Text) {
        CArgb color = CDefaultFont::kButtonTextColor;
        if (disabled)
            color = CDefaultFont::kDisabledButtonTextColor;
        else if (m_info.TextColor)
            color = m_info.TextColor->Argb;
        // `font` is set here, because the layout returns a text rectangle only if it could measure
        // a caption.
        DrawString(graphics, text, *font, *layout.Text, format, color);
    }
    if (layout.Image) {
        const CImageAttributes attributes =
            disabled ? CImageAttributes::WithAlphaScale(kDisabledImageAlpha) : CImageAttributes();
        graphics.DrawImage(*image, *layout.Image, QRect(QPoint(0, 0), image->size()), &attributes);
    }
    if (state.Focused && !state.HideFocus)
        DrawFocusRectangle(graphics, layout.Focus);
}

// Draws the base elements first and the state's own elements over them. The focus rectangle stays
// in place when the elements move.
void CButtonPainter::PaintCustomLook(CGraphics& graphics, const QSize& clientSize, const CButtonPaintState& state)
{
    const int index = std::clamp(state.State, 0, 3);
    const int move = state.State == C::kStatePushed ? m_info.MoveWhenPushed : 0;
    const auto drawList = [&](const CInterfaceButtonCtrl::CElementList& list) {
        for (const CInterfaceElementPtr& element : list) {
            if (move != 0)
                element->Offset(move, move);
            element->Draw(graphics);
            // The elements keep their position between paints, so the offset is taken back;
            // otherwise each pushed paint would move them further.
            if (move != 0)
                element->Offset(-move, -move);
        }
    };
    drawList(m_info.BaseElements);
    drawList(m_info.StateElements[std::size_t(index)]);

    if (state.Focused && !state.HideFocus)
        DrawFocusRectangle(graphics, LookFocusRect(clientSize, m_info.FocusRect));
}

QImage CButtonPainter::Render(const QSize& requestedSize, const QImage* surface, const QPoint& origin,
                              const QString& text, const CButtonPaintState& state)
{
    // The control never exceeds the largest surface, and neither does the
    // picture painted for it, whatever size it is asked for.
    const QSize clientSize = LimitSurfaceSize(requestedSize);
    const int move = m_info.MoveWhenPushed;
    // A custom look is left out because PaintCustomLook already moves its elements; moving the
    // face as well would shift them twice.
    const bool shifted = surface != nullptr && !surface->isNull() && state.State == C::kStatePushed && move != 0
        && !m_info.CustomLook;
    // A face that will be moved gets the background from equally further on, so it still matches
    // after the move. With a move of 2 and an origin of 10, 5, face pixel 0, 0 holds surface pixel
    // 12, 7; it lands on 2, 2, where the unmoved background shows 12, 7 too.
    QImage face = ButtonBackground(clientSize, surface, shifted ? origin + QPoint(move, move) : origin);
    if (face.isNull())
        return face;
    {
        CGraphics graphics(face);
        Paint(graphics, clientSize, text, state);
    }
    if (!shifted)
        return face;

    QImage out = ButtonBackground(clientSize, surface, origin);
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The face already contains its background, so it replaces the pixels instead of blending with
    // them. For a client of 100 x 30 and a move of 2, 98 x 28 pixels are copied, and the strips
    // left free at the left and top show the plain background.
    painter.drawImage(QPoint(move, move), face, QRect(0, 0, clientSize.width() - move, clientSize.height() - move));
    return out;
}
