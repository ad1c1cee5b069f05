/*
 * Turns a window's border type, title prefix, scale and size into picture choices, rectangles and
 * colours, without drawing or keeping state. The choices come first: the sizes of the pictures
 * they name are fed back into the layout, where an absent size leaves its part out. Rectangles are
 * in client coordinates from the top left, so parts tied to the bottom or right edge are measured
 * back from the client size.
 */
#include "window/FrameLayout.h"

#include "definitions/Colors.h"
#include "definitions/InterfaceWindowInfo.h"
#include "platform/Rounding.h"
#include "resources/HostHelpers.h"

#include <algorithm>
#include <limits>

namespace {

// The base colour a little less saturated: the tint of the skin pictures
// and the usual border colour.
CArgb DesaturatedBase(CArgb baseColor)
{
    // 0.9 is a factor on the base colour's own saturation, not an absolute value: a saturation of
    // 0.50 becomes 0.45, and a grey stays grey.
    return SetSaturationArgb(baseColor, 0.9, true);
}

bool AllowsVerticalResizing(int resizing)
{
    return resizing == kResizeVertical || resizing == kResizeBoth;
}

} // namespace

CLowerPictureChoice ChooseLowerPicture(int borderType, int bottomBarStyle, bool bottomBarHasControls)
{
    // Tested before the other styles, so a bar without controls gets a footer picture even when
    // its style is plain, light or none.
    if (!bottomBarHasControls || bottomBarStyle == kBottomBarDefault)
        return {borderType == kBorderDialogTemplate ? QStringLiteral("windowbg_footer")
                                                    : QStringLiteral("windowbg_footer2"),
                false};
    if (bottomBarStyle == kBottomBarPlain)
        return {QStringLiteral("bottombar_dark"), true};
    if (bottomBarStyle == kBottomBarLight)
        return {QStringLiteral("bottombar_light"), true};
    return {};
}

CHeaderPictureChoice ChooseHeaderPicture(int borderType, int titlePrefix, int backgroundBrightness,
                                         CArgb baseColor)
{
    const CArgb tint = DesaturatedBase(baseColor);
    // This border is decided first, so neither the prefix nor the background brightness has a say
    // in its picture or alpha.
    if (borderType == kBorderDialogLight)
        return {QStringLiteral("windowbg_header2"), tint.WithAlpha(0x80), 0.35};
    const QString name = titlePrefix == kPrefixNeutral ? QStringLiteral("windowbg_header_big")
                                                       : QStringLiteral("windowbg_header");
    return {name, backgroundBrightness == kBrightnessLight ? tint.WithAlpha(0xE0) : tint, 0.35};
}

CArgb BottomBarTintColor(CArgb baseColor)
{
    return DesaturatedBase(baseColor);
}

CArgb ComputeFillColor(int windowTemplate, CArgb baseColor, CArgb backgroundColor)
{
    return windowTemplate == kTemplateDialog ? baseColor : backgroundColor;
}

int ComputeWhiteOverlayAlpha(int backgroundBrightness)
{
    return backgroundBrightness == kBrightnessLight ? 215 : 186;
}

int ComputeBackgroundInset(int borderType)
{
    return borderType == kBorderSimple || borderType == kBorderDialogLight ? 1 : 3;
}

int ComputeHeaderHeight(int titlePrefix, float scaleY)
{
    if (titlePrefix == kPrefixNeutral)
        return RoundFloatToInt(scaleY * 55.0f);
    // At the scale 1.625 this is 34.5 * 1.625 = 56.06, so 56 pixels; the neutral header above is
    // 89.375, so 89.
    return RoundToInt(double(scaleY) * 34.5);
}

int ComputeBottomBarHeight(int pictureHeight, float scaleY)
{
    // A 40-pixel picture stays 40 at the scale 1.625 and becomes 49 at 2.0, where 49.23 loses its
    // fraction.
    return int(double(pictureHeight) * (double(scaleY) / 1.625));
}

std::optional<int> ComputeFooterHeight(int borderType, int resizing, int clientHeight, int pictureHeight)
{
    const int p = pictureHeight;
    if (borderType == kBorderDialog || borderType == kBorderDialogLight)
        return p;
    if (borderType != kBorderDialogTemplate)
        return std::nullopt;
    // For a picture 60 pixels high, a fixed-height window of 180 or more gets 60, one from 120 to
    // 179 gets 45 and a lower one 40. A window that can grow vertically has 60 at any height, so
    // its footer does not jump while it is resized.
    if (clientHeight >= 3 * p || AllowsVerticalResizing(resizing))
        return p;
    if (clientHeight >= 2 * p)
        return (3 * p) / 4;
    return (2 * p) / 3;
}

CBackgroundLayout ComputeBackgroundLayout(const CBackgroundLayoutInput& in)
{
    CBackgroundLayout layout;
    const int w = in.Client.width();
    const int h = in.Client.height();
    if (in.TitlePrefix != kPrefixNone && in.DefaultBackground) {
        const int d = ComputeBackgroundInset(in.BorderType);
        if (in.Header)
            layout.Header = QRect(d, 1, w - 2 * d, ComputeHeaderHeight(in.TitlePrefix, in.ScaleY));
        // A loaded bottom bar takes the place of the footer; the two are not laid out together.
        if (in.BottomBar) {
            const int bh = ComputeBottomBarHeight(in.BottomBar->height(), in.ScaleY);
            // With h = 400, bh = 40 and d = 3 the bar covers rows 357 to 396 and leaves the last
            // three rows free.
            layout.BottomBar = QRect(d, h - bh - d, w - 2 * d, bh);
        } else if (in.Footer) {
            if (const auto fh = ComputeFooterHeight(in.BorderType, in.Resizing, h, in.Footer->height()))
                layout.Footer = QRect(d, h - *fh - d, w - 2 * d, *fh);
        }
    } else if (in.BorderType == kBorderDialogLight) {
        // A "DialogLight" window keeps its header and footer even without a
        // title or the default background, close to its one-pixel border.
        if (in.Header)
            layout.Header = QRect(1, 1, w - 2, RoundToInt(double(in.ScaleY) * 34.5));
        if (in.Footer) {
            const int p = in.Footer->height();
            layout.Footer = QRect(1, h - p - 1, w - 2, p);
        }
    }
    return layout;
}

CTitleString ComputeTitleString(int titlePrefix, const QString& titleText)
{
    CTitleString title;
    if ((titlePrefix == kPrefixSoftware || titlePrefix == kPrefixFull) && titleText.isEmpty()) {
        title.Text = kProductName;
        title.HidesMark = true;
    }
    if (!titleText.isEmpty()) {
        if (!title.Text.isEmpty())
            title.Text += QStringLiteral(" - ");
        title.Text += titleText;
    }
    return title;
}

CArgb ComputeTitleColor(CArgb sysButtonsColor, bool disableOnDeactivate, bool active)
{
    return disableOnDeactivate && !active ? sysButtonsColor.WithAlpha(0x7F) : sysButtonsColor;
}

CTitleLayout ComputeTitleLayout(const CTitleLayoutInput& in)
{
    const bool dialogBorder = in.BorderType == kBorderDialogTemplate || in.BorderType == kBorderDialog;
    float x = dialogBorder ? 6.0f * in.ScaleX : 5.0f * in.ScaleX;
    const float y = float(in.TitleTopMargin) + (dialogBorder ? 8.5f : 6.5f) * in.ScaleY;
    // The text keeps the same margin on both sides when no button limits it: with a dialog border
    // at scale 1.5, x is 9 and a 400-pixel client leaves 382.
    float width = float(in.ClientWidth) - float(RoundFloatToInt(x)) - x;
    const float height = 18.0f;
    // A button replaces the right margin: with its left edge at 340 and x at 9 the text gets 329
    // and ends two pixels before it.
    if (in.LeftmostButtonLeft)
        width = float(*in.LeftmostButtonLeft) - x - 2.0f;

    CTitleLayout layout;
    // The logo must leave 12 scaled units free; at scale 1.5 a 400-pixel client takes logos up to
    // 381 pixels. A logo of 16 then moves the text right by 6 + 16 = 22 and narrows it by as much,
    // so the text's right end stays where it was.
    if (in.LogoWidth && *in.LogoWidth < in.ClientWidth - RoundFloatToInt(12.0f * in.ScaleX)) {
        layout.DrawLogo = true;
        const int gap = RoundFloatToInt(4.0f * in.ScaleX) + *in.LogoWidth;
        x += float(gap);
        width -= float(gap);
        if (in.BorderType == kBorderDialogTemplate)
            layout.LogoPosition = QPoint(RoundToInt(6.5 * double(in.ScaleX)),
                                         ClampToInt(qint64(RoundFloatToInt(5.0f * in.ScaleY)) + in.TitleTopMargin));
        else
            layout.LogoPosition = QPoint(RoundFloatToInt(6.0f * in.ScaleX),
                                         ClampToInt(qint64(RoundToInt(4.3 * double(in.ScaleY))) + in.TitleTopMargin));
    }
    layout.Rect = QRectF(x, y, width, height);
    // The top margin comes from the file and may lie anywhere in the integer
    // range; a title pushed that far down is outside every window, so its
    // rectangle is only kept short of the limit where its bottom would
    // overflow.
    const int textHeight = int(height);
    layout.TextRect = QRect(TruncateToInt(x), std::min(TruncateToInt(y), std::numeric_limits<int>::max() - textHeight),
                            TruncateToInt(width), textHeight);
    return layout;
}

std::optional<QPoint> ComputeTitleMarkPosition(const CTitleMarkInput& in)
{
    if (!in.MarkWidth || in.HidesMark)
        return std::nullopt;
    // The neutral mark does not depend on the system buttons; the test below concerns the other
    // prefixes.
    if (in.TitlePrefix == kPrefixNeutral)
        return QPoint(in.LogoWidth + RoundToInt(10.5 * double(in.ScaleX)),
                      ClampToInt(qint64(RoundFloatToInt(9.0f * in.ScaleY)) + in.TitleTopMargin));
    if (in.AnySystemButtonAllowed)
        return QPoint(in.ClientWidth - *in.MarkWidth - 11, 25);
    return std::nullopt;
}

CArgb ComputeBorderColor(CArgb baseColor, int backgroundBrightness)
{
    const CHsl hsl = ArgbToHsl(baseColor);
    // An almost white grey with a lightness of 0.95 gives a border of 0.95 * 0.8 = 0.76, which
    // stands out from it.
    if (hsl.S <= 0.05 && hsl.L >= 0.9)
        return SetLightnessArgb(baseColor, 0.8, true);
    // A base that is already pale is not lightened further and gets the plain desaturated colour;
    // a lightness of 0.60 becomes 0.63.
    if (backgroundBrightness == kBrightnessLight && hsl.L < 0.8)
        return SetLightnessArgb(DesaturatedBase(baseColor), 1.05, true);
    return DesaturatedBase(baseColor);
}

CWindowRegion ComputeWindowRegion(const CRect& clientRect, int cornerShape, int roundSize, bool maximised)
{
    // The default result has the shape None.
    if (maximised)
        return {};
    // A client of 400 by 300 with a round size of 6 gives the rectangle 0, 0, 401, 301 and a
    // corner ellipse of 8.
    if (cornerShape == kCornersRound)
        return {ERegionShape::Rounded,
                {clientRect.Left, clientRect.Top, clientRect.Right + 1, clientRect.Bottom + 1},
                roundSize + 2};
    return {ERegionShape::Rectangle, clientRect, 0};
}
