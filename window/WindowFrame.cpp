/*
 * Paints a window's background, title and border, and builds the region that gives the window its
 * shape. The two load methods fill the picture members, and the paint methods read them without
 * changing them, so loading has to come first for pictures to appear. Positions and most colours
 * come from separate Compute functions that receive the definition, the current state and the
 * sizes of the loaded pictures. Tints are worked into the pictures at load time, so a new base
 * colour needs LoadFramePictures again, while the fills and border follow the state at each
 * painting.
 */
#include "window/WindowFrame.h"

#include "definitions/Colors.h"
#include "elements/Colourise.h"
#include "platform/Graphics.h"
#include "platform/RoundRectPath.h"
#include "platform/TextLayout.h"
#include "resources/DefaultFont.h"
#include "resources/HostHelpers.h"
#include "resources/ResourceLocator.h"

#include <QPainterPath>
#include <QPolygon>

namespace {

// A missing locator, an empty name and an image without content all end as a null pointer, so
// callers have just one case to test.
std::shared_ptr<QImage> LoadPicture(const CResourceLocator* locator, const QString& name)
{
    if (locator == nullptr || name.isEmpty())
        return nullptr;
    std::shared_ptr<QImage> picture = locator->LoadInterfaceImage(name, kImagePng);
    if (picture && picture->isNull())
        picture.reset();
    return picture;
}

// Tints a picture in place when the tint gives a result.
void Tint(std::shared_ptr<QImage>& picture, CArgb color, double strength)
{
    // A missing picture is passed over, and a tint without a result leaves the untinted picture in
    // use, so callers need no check of their own.
    if (!picture)
        return;
    if (std::shared_ptr<QImage> tinted = Colourise(*picture, color, strength))
        picture = std::move(tinted);
}

// Strokes either the rectangle or a rounded outline of it.
void DrawOutline(CGraphics& graphics, const CPen& pen, const CRect& r, bool rounded, int radius)
{
    if (rounded)
        DrawRoundedRectangle(graphics, pen, r.Left, r.Top, r.Right, r.Bottom, radius);
    else
        graphics.DrawRectangle(pen, QRect(r.Left, r.Top, r.Width(), r.Height()));
}

} // namespace

// The title prefix decides what is loaded: full and neutral take both pictures, image takes the
// logo alone, software the mark alone, and other values neither.
void CWindowFrame::LoadTitlePictures(const CResourceLocator* locator, const CInterfaceWindowInfo& definition,
                                     double screenDpiX, double screenDpiY)
{
    const int prefix = definition.TitlePrefix;
    // Cleared first, so that loading again with another prefix does not keep a picture the new one
    // leaves out.
    m_titleLogo.reset();
    m_titleMark.reset();
    if (prefix == kPrefixFull || prefix == kPrefixImage || prefix == kPrefixNeutral) {
        m_titleLogo = LoadPicture(locator, QStringLiteral("titlebar_logo"));
        if (m_titleLogo)
            NormaliseResolution(*m_titleLogo, 96.0, 96.0);
    }
    if (prefix == kPrefixFull || prefix == kPrefixSoftware || prefix == kPrefixNeutral) {
        m_titleMark = LoadPicture(locator, QStringLiteral("titlebar_quillmatemark"));
        // The mark is set to the screen's resolution, unlike the logo with its fixed 96, so the
        // DPI arguments affect the mark alone.
        if (m_titleMark)
            NormaliseResolution(*m_titleMark, screenDpiX, screenDpiY);
    }
}

// Whether the bottom bar has controls takes part in the choice of picture, so a change there calls
// for loading again, as does a change of border type, style, brightness or base colour.
void CWindowFrame::LoadFramePictures(const CResourceLocator* locator, const CInterfaceWindowInfo& definition,
                                     CArgb baseColor, bool bottomBarHasControls)
{
    // One lower picture is loaded and goes into one of these two members. Clearing both keeps a
    // bottom bar from an earlier load from being painted along with a new footer.
    m_footer.reset();
    m_bottomBar.reset();
    const CLowerPictureChoice lower =
        ChooseLowerPicture(definition.BorderType, definition.BottomBarStyle, bottomBarHasControls);
    std::shared_ptr<QImage> picture = LoadPicture(locator, lower.Name);
    if (picture)
        NormaliseResolution(*picture, 96.0, 96.0);
    // A bottom bar takes on the base colour; a footer keeps the colours of its file.
    if (lower.IsBottomBar) {
        Tint(picture, BottomBarTintColor(baseColor), kBottomBarTintStrength);
        m_bottomBar = std::move(picture);
    } else {
        m_footer = std::move(picture);
    }

    const CHeaderPictureChoice header = ChooseHeaderPicture(definition.BorderType, definition.TitlePrefix,
                                                            definition.BackgroundBrightness, baseColor);
    m_header = LoadPicture(locator, header.Name);
    if (m_header) {
        NormaliseResolution(*m_header, 96.0, 96.0);
        Tint(m_header, header.TintColor, header.TintStrength);
    }
}

// Paints from back to front: fill, white veil, then pictures. Returns the colour in the middle of
// the client area as it was before the pictures were drawn.
CColorRef CWindowFrame::PaintBackground(CGraphics& graphics, const CInterfaceWindowInfo& definition,
                                        const CFrameState& state) const
{
    const QRect all(QPoint(0, 0), state.Client);
    graphics.FillRectangle(CSolidBrush(ComputeFillColor(definition.Template, state.BaseColor, state.BackgroundColor)),
                           all);
    // Lies over the fill, so the brightness lightens the colour just painted; an alpha of 0 leaves
    // it as it is.
    graphics.FillRectangle(
        CSolidBrush(CArgb(0xFFFFFFFFu).WithAlpha(quint32(ComputeWhiteOverlayAlpha(definition.BackgroundBrightness)))),
        all);
    // Pending drawing has to reach the image before its pixel is read. Reading here, ahead of the
    // pictures, keeps a tall header or footer out of the returned colour.
    graphics.Flush();
    CColorRef centre(0xFFFFFFu);
    const QImage& layer = graphics.Target();
    const QPoint middle(state.Client.width() / 2, state.Client.height() / 2);
    // A client of 401 by 300 is read at (200, 150). If that point lies outside the target, as with
    // an empty image, the result stays white.
    if (layer.rect().contains(middle))
        centre = ArgbToColorRef(CArgb(layer.pixel(middle)));

    CBackgroundLayoutInput input;
    input.Client = state.Client;
    input.ScaleY = state.ScaleY;
    input.BorderType = definition.BorderType;
    input.TitlePrefix = definition.TitlePrefix;
    input.DefaultBackground = definition.DefaultBackground;
    input.Resizing = definition.Resizing;
    // A size is passed on just for pictures that were loaded, so the layout can tell which ones
    // there are.
    if (m_header)
        input.Header = m_header->size();
    if (m_bottomBar)
        input.BottomBar = m_bottomBar->size();
    if (m_footer)
        input.Footer = m_footer->size();
    const CBackgroundLayout layout = ComputeBackgroundLayout(input);

    // The caller's interpolation mode is put back after the pictures, so the setting does not leak
    // into later drawing on the same graphics.
    const EInterpolationMode previous = graphics.InterpolationMode();
    graphics.SetInterpolationMode(EInterpolationMode::HighQuality);
    if (layout.Header)
        graphics.DrawImage(*m_header, *layout.Header);
    if (layout.BottomBar)
        graphics.DrawImage(*m_bottomBar, *layout.BottomBar);
    if (layout.Footer)
        graphics.DrawImage(*m_footer, *layout.Footer);
    graphics.SetInterpolationMode(previous);
    return centre;
}

// Draws the text, then the logo, then the mark, so a later one covers an earlier one where they
// meet. Text and mark share one ComputeTitleString result, which also says whether the text hides
// the mark.
void CWindowFrame::PaintTitle(CGraphics& graphics, const CInterfaceWindowInfo& definition,
                              const CFrameState& state) const
{
    CTitleLayoutInput input;
    input.ClientWidth = state.Client.width();
    input.ScaleX = state.ScaleX;
    input.ScaleY = state.ScaleY;
    input.BorderType = definition.BorderType;
    input.TitleTopMargin = definition.TitleTopMargin;
    input.LeftmostButtonLeft = state.LeftmostButtonLeft;
    if (m_titleLogo)
        input.LogoWidth = m_titleLogo->width();
    const CTitleLayout layout = ComputeTitleLayout(input);
    const CTitleString title = ComputeTitleString(definition.TitlePrefix, definition.TitleText);

    const CDefaultFont* defaultFont = CDefaultFont::Instance();
    // Without text, a default font or a derived font just the text is left out; the logo and the
    // mark are still drawn.
    if (!title.Text.isEmpty() && defaultFont != nullptr) {
        if (const std::optional<QFont> bold = DeriveGdipFont(defaultFont->GdipFont(), 0, 1)) {
            CStringFormat format = CStringFormat::GenericDefault();
            // Keeps the title on one line and ends it with an ellipsis where it does not fit the
            // layout's rectangle.
            format.Flags |= kStringFormatNoWrap | kStringFormatNoFitBlackBox;
            format.Trimming = EStringTrimming::EllipsisCharacter;
            DrawString(graphics, title.Text, CFont(*bold), QRectF(layout.TextRect), format,
                       ComputeTitleColor(definition.SysButtonsColor, definition.DisableOnDeactivate, state.Active));
        }
    }
    if (layout.DrawLogo && m_titleLogo)
        graphics.DrawImage(*m_titleLogo, layout.LogoPosition);

    CTitleMarkInput mark;
    mark.ClientWidth = state.Client.width();
    mark.ScaleX = state.ScaleX;
    mark.ScaleY = state.ScaleY;
    mark.TitlePrefix = definition.TitlePrefix;
    mark.TitleTopMargin = definition.TitleTopMargin;
    // A logo that was not loaded counts as 0 wide for the mark's position.
    mark.LogoWidth = m_titleLogo ? m_titleLogo->width() : 0;
    if (m_titleMark)
        mark.MarkWidth = m_titleMark->width();
    // Goes by what the definition allows, whereas the text layout above gets the actual left edge
    // of the leftmost button.
    mark.AnySystemButtonAllowed = definition.AllowClose || definition.AllowMinimize || definition.AllowMaximize;
    mark.HidesMark = title.HidesMark;
    if (const std::optional<QPoint> at = ComputeTitleMarkPosition(mark))
        graphics.DrawImage(*m_titleMark, *at);
}

// Draws outlines from the outside in. The dialog borders get several nested lines, the other
// borders a single edge.
void CWindowFrame::PaintBorder(CGraphics& graphics, const CInterfaceWindowInfo& definition,
                               const CFrameState& state) const
{
    if (definition.BorderType == kBorderNone)
        return;
    const CArgb b = ComputeBorderColor(state.BaseColor, definition.BackgroundBrightness);
    const int w = state.Client.width();
    const int h = state.Client.height();
    const int r = int(definition.RoundSize);
    const bool roundCorners = definition.CornerShape == kCornersRound;
    // The edges are the last column and row inside the client: 200 by 100 gives a right edge of
    // 199 and a bottom edge of 99.
    CRect rect{0, 0, w - 1, h - 1};

    const ESmoothingMode previous = graphics.SmoothingMode();
    graphics.SetSmoothingMode(ESmoothingMode::AntiAlias);
    if (definition.BorderType == kBorderDialogTemplate || definition.BorderType == kBorderDialog) {
        if (roundCorners) {
            // Everything outside the rounded outline takes the border colour.
            CGraphicsPath outline;
            // For a client of 200 by 100 the outline runs from 2 to 197 across and 2 to 97 down.
            // If no path can be built, the corners are left as they are.
            if (BuildRoundRectPath(rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2, r / 2 + 2, outline)) {
                // The fill covers the whole client and the excluded outline limits it to the
                // corners and the rim. The old clip has to come back before the lines below, or
                // their inner parts would be cut away.
                const QRegion clip = graphics.Clip();
                graphics.SetClip(outline, EClipMode::Exclude);
                graphics.FillRectangle(CSolidBrush(b), QRect(0, 0, w, h));
                graphics.SetClip(clip);
            }
        }
        // A maximised window gets a square outer edge; the inner lines go by the corner shape
        // alone.
        const bool roundOuter = roundCorners && !state.Maximised;
        // The radius uses whole-number division: a RoundSize of 9 gives 9 / 2 + 1 = 5 here and 6
        // for the inner lines.
        DrawOutline(graphics, CPen(b, 3.0f), rect, roundOuter, r / 2 + 1);
        // A thin black line at alpha 0x15, about 8 percent, darkens the middle of the 3 pixel
        // stroke, so it has to be drawn after it.
        DrawOutline(graphics, CPen(CArgb(0x15000000u), 1.0f), rect, roundOuter, r / 2 + 1);

        // Two pixels in is just clear of the wide stroke, which reaches about one and a half
        // pixels inwards from the edge. On a client of 200 by 100 this line runs from 2 to 197 and
        // the next from 3 to 196.
        rect = {rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2};
        DrawOutline(graphics, CPen(SetLightnessArgb(state.BaseColor, 0.95, false), 1.0f), rect, roundCorners,
                    r / 2 + 2);
        rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
        if (definition.BorderType == kBorderDialogTemplate)
            DrawOutline(graphics, CPen(state.BaseColor.WithAlpha(127), 1.0f), rect, roundCorners, r / 2 + 2);

        // Shown just where the window can be resized both ways and is not maximised. The rectangle
        // without a size serves as a starting point: (180, 82) on a client of 200 by 100.
        if (definition.Resizing == kResizeBoth && !state.Maximised) {
            QFont marlett(QStringLiteral("Marlett"));
            marlett.setPixelSize(13);
            CStringFormat format = CStringFormat::GenericDefault();
            DrawString(graphics, QStringLiteral("p"), CFont(marlett), QRectF(w - 20, h - 18, 0, 0), format,
                       state.BaseColor.WithAlpha(151));
        }
    } else {
        const bool roundOuter = roundCorners && !state.Maximised;
        // This value means that the border follows the base colour, with a translucent black line
        // over it. Another value is taken as the colour itself and drawn once, without darkening.
        if (definition.BorderColor == kBaseColorRef) {
            DrawOutline(graphics, CPen(b, 1.0f), rect, roundOuter, r / 2 + 1);
            DrawOutline(graphics, CPen(CArgb(0x30000000u), 1.0f), rect, roundOuter, r / 2 + 1);
        } else {
            DrawOutline(graphics, CPen(ColorRefToArgb(definition.BorderColor), 1.0f), rect, roundOuter, r / 2 + 1);
        }
    }
    // The early return for windows without a border comes before the mode is changed, so the
    // caller's smoothing mode is kept on both paths.
    graphics.SetSmoothingMode(previous);
}

// No shape gives an empty region, as does a value outside the enumeration. The other two use the
// rectangle's left and top with its width and height.
QRegion MakeWindowRegion(const CWindowRegion& region)
{
    const CRect& r = region.Rect;
    switch (region.Shape) {
    case ERegionShape::None:
        return {};
    case ERegionShape::Rectangle:
        return QRegion(r.Left, r.Top, r.Width(), r.Height());
    case ERegionShape::Rounded: {
        // A rounded rectangle whose corners are quarter ellipses of the
        // given size, rasterised to whole pixels.
        QPainterPath path;
        // EllipseSize is the full width of the corner ellipse, so a size of 10 rounds each corner
        // with a radius of 5.
        const double radius = region.EllipseSize / 2.0;
        path.addRoundedRect(QRectF(r.Left, r.Top, r.Width(), r.Height()), radius, radius);
        return QRegion(path.toFillPolygon().toPolygon());
    }
    }
    return {};
}
